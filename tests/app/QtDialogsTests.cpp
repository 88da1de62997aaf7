// The dialogs seam over Qt's real dialogs, answered by pressing their
// buttons while they run.
#include "app/FontChooser.h"
#include "app/QtDialogs.h"
#include "app/ToolkitTranslation.h"
#include "app/help/ChmManager.h"
#include "app/help/HelpBrowser.h"
#include "app/help/HelpViewer.h"
#include "app/help/HelpWindow.h"
#include "print/FontSubstitutes.h"
#include "tests/app/AppFixture.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QFontDatabase>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTemporaryDir>
#include <QTimer>
#include <QTranslator>
#include <QTreeView>
#include <algorithm>
#include <functional>

namespace {
// Runs `answer` on the modal dialog as soon as it is up.
void WhenModal(std::function<void(QWidget*)> answer)
{
    // The check re-posts itself with zero delay until a modal widget exists, so answer runs inside
    // the dialog's own loop; WhenModal must be called before the blocking call that opens the
    // dialog.
    QTimer::singleShot(0, [answer] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal) {
            WhenModal(answer);
            return;
        }
        answer(modal);
    });
}

// Help viewer that records each Open as "file command data" in a list the test owns; the list must
// outlive the viewer, so tests reset the viewer before it goes.
class TRecordingViewer : public THelpViewer {
public:
    explicit TRecordingViewer(QStringList& calls) : m_calls(calls) {}
    void Open(const QString& helpFile, int command, int data) override
    {
        m_calls << QStringLiteral("%1 %2 %3").arg(helpFile).arg(command).arg(data);
    }

private:
    QStringList& m_calls;
};
}  // namespace

// MessageBox returns the TMsgButton of the button clicked, here No out of Yes, No and Cancel, and
// shows the title and text as passed.
TEST(QtDialogs, MessageBoxGivesThePressedButton)
{
    TQtDialogs dialogs;
    WhenModal([](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->windowTitle(), "Vellora");
        EXPECT_EQ(box->text(), "保存しますか？");
        box->button(QMessageBox::No)->click();
    });
    EXPECT_EQ(dialogs.MessageBox("Vellora", "保存しますか？", TMsgIcon::Warning,
                                 TMsgButton::Yes | TMsgButton::No | TMsgButton::Cancel),
              TMsgButton::No);
}

// A title that looks like markup is shown as typed, in questions and errors.
TEST(QtDialogs, MessagesShowUserTextAsPlainText)
{
    TQtDialogs dialogs;
    const QString title = "\"<img src=\"/usr/share/pixmaps/debian-logo.png\"><b>x</b>\" は既に登録されています。";
    // Each WhenModal answers one dialog, so the same check is queued again before ShowError.
    const auto plain = [title](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->textFormat(), Qt::PlainText);
        EXPECT_EQ(box->text(), title);
        box->button(QMessageBox::Ok)->click();
    };
    WhenModal(plain);
    dialogs.MessageBox("Vellora", title, TMsgIcon::Warning, TMsgButton::Ok);
    WhenModal(plain);
    dialogs.ShowError(title);
}

// Accepting returns the typed text; rejecting returns the default passed in, old, not an empty
// string.
TEST(QtDialogs, InputBoxGivesTheTypedTextAndCancelTheDefault)
{
    TQtDialogs dialogs;
    WhenModal([](QWidget* modal) {
        auto* input = qobject_cast<QInputDialog*>(modal);
        ASSERT_NE(input, nullptr);
        EXPECT_EQ(input->labelText(), "タイトルを入力してください｡");
        input->setTextValue("新しいメモ");
        input->accept();
    });
    EXPECT_EQ(dialogs.InputBox("メモの保存", "タイトルを入力してください｡", "old"), "新しいメモ");
    WhenModal([](QWidget* modal) { qobject_cast<QDialog*>(modal)->reject(); });
    EXPECT_EQ(dialogs.InputBox("メモの保存", "タイトルを入力してください｡", "old"), "old");
}

TEST(QtDialogs, FileDialogShowsEachFilterDescriptionAsGiven)
{
    TQtDialogs dialogs;
    QStringList shown;
    WhenModal([&shown](QWidget* modal) {
        // The type list is found by the object name the non-native Qt file dialog gives it.
        auto* types = modal->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
        ASSERT_NE(types, nullptr);
        for (int i = 0; i < types->count(); ++i)
            shown << types->itemText(i);
        qobject_cast<QDialog*>(modal)->reject();
    });
    TFileDialogRequest request;
    // The filter is description|pattern pairs separated by pipes; each description must appear in
    // the list exactly as given, nothing added.
    request.filter = QStringLiteral("Velloraファイル (*.vlr)|*.vlr|CSV ファイル|*.csv");
    EXPECT_TRUE(dialogs.OpenFiles(request).isEmpty());
    EXPECT_EQ(shown, QStringList({"Velloraファイル (*.vlr)", "CSV ファイル"}));
}

// Sizes, type names and dates in the program's formats under any locale,
// whole, and still sorted by time.
TEST(QtDialogs, FileDialogShowsSizesTypesAndDatesInTheProgramsFormatsAndSortsByTime)
{
    // The C locale is required so that the formats checked come from the program, not from the
    // locale.
    ASSERT_EQ(QLocale::system().language(), QLocale::C) << "runs under LC_ALL=C.UTF-8";
    TQtDialogs dialogs;
    QTemporaryDir folder;
    const auto make = [&folder](const QString& name, const QByteArray& content, const QDateTime& time) {
        QFile file(folder.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        file.flush();  // before the time, which a later write would change
        ASSERT_TRUE(file.setFileTime(time, QFileDevice::FileModificationTime));
    };
    make("a.vlr", "1", QDateTime(QDate(2021, 3, 4), QTime(5, 6, 7)));
    make("b.vlr", "12345", QDateTime(QDate(2020, 11, 12), QTime(13, 14, 15)));
    QStringList rows;
    WhenModal([&rows](QWidget* modal) {
        auto* view = modal->findChild<QTreeView*>(QStringLiteral("treeView"));
        ASSERT_NE(view, nullptr);
        const auto cell = [view](int row, int column) {
            return view->model()->index(row, column, view->rootIndex()).data().toString();
        };
        const auto shown = [&] {
            QStringList texts;
            for (int row = 0; row < view->model()->rowCount(view->rootIndex()); ++row)
                texts << cell(row, 0) + u'|' + cell(row, 1) + u'|' + cell(row, 2) + u'|' + cell(row, 3);
            return texts;
        };
        // Sorting by the date column, ascending, must put b, the older file, first; qWaitFor
        // allows for the file model filling the view after the dialog is up.
        view->header()->setSortIndicator(3, Qt::AscendingOrder);
        EXPECT_TRUE(QTest::qWaitFor([&] { return shown().size() == 2 && shown().first().startsWith(u'b'); }));
        rows = shown();
        // Each column must be wider than its first cell's text, so size, type and date are shown
        // whole.
        for (int column : {1, 2, 3})
            EXPECT_GT(view->header()->sectionSize(column), view->fontMetrics().horizontalAdvance(cell(0, column)));
        qobject_cast<QDialog*>(modal)->reject();
    });
    TFileDialogRequest request;
    request.initialDir = folder.path();
    request.filter = QStringLiteral("Velloraファイル (*.vlr)|*.vlr");
    EXPECT_TRUE(dialogs.OpenFiles(request).isEmpty());
    // Sizes read as bytes, the type comes from the upper-cased extension, and dates have an
    // unpadded hour: 05:06:07 on 2021-03-04 shows as 2021/03/04 5:06:07.
    EXPECT_EQ(rows, QStringList({"b.vlr|5 バイト|VLR ファイル|2020/11/12 13:14:15",
                                 "a.vlr|1 バイト|VLR ファイル|2021/03/04 5:06:07"}));
}

TEST(QtDialogs, FontDialogOffersTheSchemeColourAndTheSixteenColours)
{
    TQtDialogs dialogs;
    WhenModal([](QWidget* modal) {
        auto* colors = modal->findChild<QComboBox*>();
        ASSERT_NE(colors, nullptr);
        // The 17 entries are the scheme's own colour plus the 16 named colours; starting on red
        // preselects red's entry, and with the scheme entry at 0 and black at 1, index 5 is navy,
        // 0x000080.
        EXPECT_EQ(colors->count(), 17);
        EXPECT_EQ(colors->currentText(), "赤");  // the start colour
        colors->setCurrentIndex(5);             // navy
        const auto edits = modal->findChildren<QLineEdit*>();
        const auto sample = std::find_if(edits.begin(), edits.end(),
                                         [](QLineEdit* edit) { return edit->text() == "AaBbYyZz"; });
        ASSERT_NE(sample, edits.end());
        EXPECT_EQ((*sample)->palette().color(QPalette::Text), QColor(0x000080));  // the sample shows it
        qobject_cast<QDialog*>(modal)->accept();
    });
    QFont font(QStringLiteral("No Such Font Family"), 11);
    QColor color = Qt::red;
    EXPECT_TRUE(dialogs.ChooseFont(font, color));
    EXPECT_EQ(color, QColor(0x000080));
    EXPECT_EQ(font.family(), "No Such Font Family");  // left as shown: kept
    EXPECT_EQ(font.pointSize(), 11);

    // The scheme's colour, left as it was, stays the scheme's.
    WhenModal([](QWidget* modal) {
        EXPECT_EQ(modal->findChild<QComboBox*>()->currentText(), "自動");
        qobject_cast<QDialog*>(modal)->accept();
    });
    // An invalid QColor stands for the scheme's colour: the combo shows the automatic entry and,
    // accepted unchanged, the colour comes back still invalid.
    color = QColor();
    EXPECT_TRUE(dialogs.ChooseFont(font, color));
    EXPECT_FALSE(color.isValid());
}

// Starting from the application font, changing only the point size returns 15 points with bold and
// italic still off.
TEST(QtDialogs, FontDialogKeepsTheStyleWhenOnlyTheSizeChanges)
{
    TQtDialogs dialogs;
    WhenModal([](QWidget* modal) {
        auto* fonts = modal->findChild<TFontChooser*>();
        ASSERT_NE(fonts, nullptr);
        QFont bigger = fonts->CurrentFont();
        EXPECT_FALSE(bigger.italic());
        bigger.setPointSize(15);
        fonts->SetCurrentFont(bigger);
        qobject_cast<QDialog*>(modal)->accept();
    });
    QFont font = QApplication::font();
    QColor color = Qt::black;
    EXPECT_TRUE(dialogs.ChooseFont(font, color));
    EXPECT_EQ(font.pointSize(), 15);
    EXPECT_FALSE(font.italic());
    EXPECT_FALSE(font.bold());
}

// The IPA fonts have one face; bold and italic are drawn by the toolkit.
TEST(QtDialogs, FontDialogOffersBoldAndItalicForAFamilyWithOneFace)
{
    // The family must have a single face for the test to mean anything; the four styles come from
    // the toolkit's synthetic bold and italic.
    ASSERT_EQ(QFontDatabase::styles(QStringLiteral("IPAGothic")).size(), 1);
    TQtDialogs dialogs;
    WhenModal([](QWidget* modal) {
        // The second list widget in the dialog holds the styles; row 3 is bold italic, and the
        // sample's font must follow it at once.
        auto* styles = modal->findChildren<QListWidget*>().value(1);
        ASSERT_NE(styles, nullptr);
        QStringList names;
        for (int row = 0; row < styles->count(); ++row)
            names << styles->item(row)->text();
        EXPECT_EQ(names, QStringList({"標準", "斜体", "太字", "太字 斜体"}));
        styles->setCurrentRow(3);
        const QFont sample = modal->findChild<TFontChooser*>()->Sample()->font();
        EXPECT_TRUE(sample.bold() && sample.italic());
        qobject_cast<QDialog*>(modal)->accept();
    });
    QFont font(QStringLiteral("IPAGothic"), 10);
    QColor color = Qt::black;
    EXPECT_TRUE(dialogs.ChooseFont(font, color));
    EXPECT_EQ(font.family(), "IPAGothic");
    EXPECT_TRUE(font.bold());
    EXPECT_TRUE(font.italic());
    EXPECT_EQ(font.pointSize(), 10);
}

// Once the substitutes are registered, a missing family is shown as the family drawn for it;
// changing only the size returns that drawn family, not the requested one, with the new size.
TEST(QtDialogs, FontDialogShowsAMissingFamilyAsTheFamilyDrawn)
{
    RegisterJapaneseFontSubstitutes();
    TQtDialogs dialogs;
    WhenModal([](QWidget* modal) {
        auto* fonts = modal->findChild<TFontChooser*>();
        ASSERT_NE(fonts, nullptr);
        QFont bigger = fonts->CurrentFont();
        bigger.setPointSize(12);  // only the size is changed
        fonts->SetCurrentFont(bigger);
        qobject_cast<QDialog*>(modal)->accept();
    });
    QFont font(QStringLiteral("ＭＳ Ｐゴシック"), 9);
    QColor color = Qt::black;
    EXPECT_TRUE(dialogs.ChooseFont(font, color));
    EXPECT_EQ(font.family(), "IPAPGothic");
    EXPECT_EQ(font.pointSize(), 12);
}

TEST_F(AppTest, HelpCommandOpensTheHelpFileOnItsContents)
{
    QStringList calls;
    // The recording viewer is set before Start and reset at the end, because it holds a reference
    // to the local calls list.
    SetHelpViewer(std::make_unique<TRecordingViewer>(calls));
    Start();
    Main().RunCommand("HelpHelp");
    ASSERT_EQ(calls.size(), 1);
    // HelpHelp opens the help file once with command 1 and data 0; only the path's end is
    // compared, as the folder depends on the install.
    EXPECT_TRUE(calls[0].endsWith("/Vellora ヘルプ.CHM 1 0")) << calls[0].toStdString();
    EXPECT_EQ(Main().Command("HelpHelp")->shortcut(), QKeySequence(Qt::Key_F1));
    SetHelpViewer(nullptr);
}

TEST_F(AppTest, F1InAMemoWindowAndInTheHelpWindowShowsTheOneHelpWindow)
{
    Start();
    // The main window must be active before the key click, since the test then checks that the
    // help window takes activation.
    Main().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Main()));
    TfrmMemo* memo = NewMemo();
    memo->Editor()->setFocus();
    QTest::keyClick(memo->Editor(), Qt::Key_F1);
    const QList<THelpWindow*> windows = Main().findChildren<THelpWindow*>();
    ASSERT_EQ(windows.size(), 1);
    THelpWindow* help = windows[0];
    EXPECT_EQ(help->windowTitle(), "Vellora ヘルプ");
    EXPECT_TRUE(QTest::qWaitFor([help] { return QApplication::activeWindow() == help; }));

    // F1 inside the help page triggers HelpHelp once more, yet no second help window is made and
    // the first stays visible.
    QSignalSpy helpCommand(Main().Command("HelpHelp"), &QAction::triggered);
    QTest::keyClick(help->Page(), Qt::Key_F1);
    EXPECT_EQ(helpCommand.count(), 1);
    EXPECT_EQ(Main().findChildren<THelpWindow*>(), windows);
    EXPECT_TRUE(help->isVisible());
}

// The toolkit's own texts are Japanese also under the C locale.
class ToolkitTranslationTest : public ::testing::Test {
protected:
    // SetUp needs the C locale and both translators; TearDown removes and deletes each one so
    // later tests run untranslated.
    void SetUp() override
    {
        ASSERT_EQ(QLocale::system().language(), QLocale::C) << "runs under LC_ALL=C.UTF-8";
        m_translators = InstallToolkitTranslation(*QCoreApplication::instance());
        ASSERT_EQ(m_translators.size(), 2) << "qtbase_ja.qm is not installed";
    }
    void TearDown() override
    {
        for (QTranslator* translator : m_translators) {
            QCoreApplication::removeTranslator(translator);
            delete translator;
        }
    }

    TQtDialogs m_dialogs;

private:
    QList<QTranslator*> m_translators;
};

TEST_F(ToolkitTranslationTest, TextsQtLeavesInEnglishHaveOurs)
{
    // The program's own catalogue supplies texts that the toolkit's catalogue leaves in English.
    EXPECT_EQ(QCoreApplication::translate("QPrintSettingsOutput", "Pages"), "ページ指定");
    EXPECT_EQ(QCoreApplication::translate("QPrintPropertiesWidget", "Advanced"), "詳細設定");
    EXPECT_EQ(QCoreApplication::translate("QAbstractFileIconProvider", "Folder"), "フォルダー");
    // Qt's own still answer the rest.
    EXPECT_EQ(QCoreApplication::translate("QPrintDialog", "Print to File (PDF)"), "PDF ファイルに出力");
}

TEST_F(ToolkitTranslationTest, MessageBoxButtonsAndTheFontDialogAreJapanese)
{
    // Yes, No and Cancel carry Japanese texts with their mnemonics; Cancel closes the box.
    WhenModal([](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->button(QMessageBox::Yes)->text(), "はい(&Y)");
        EXPECT_EQ(box->button(QMessageBox::No)->text(), "いいえ(&N)");
        EXPECT_EQ(box->button(QMessageBox::Cancel)->text(), "キャンセル");
        box->button(QMessageBox::Cancel)->click();
    });
    m_dialogs.MessageBox("Vellora", "保存しますか？", TMsgIcon::Warning, TMsgButton::Yes | TMsgButton::No | TMsgButton::Cancel);

    // The font dialog's labels are checked as a set, since their order among the children is not
    // fixed.
    WhenModal([](QWidget* modal) {
        QStringList labels;
        for (const QLabel* label : modal->findChildren<QLabel*>())
            labels << label->text();
        EXPECT_TRUE(labels.contains("フォント(&F)")) << labels.join(' ').toStdString();
        EXPECT_TRUE(labels.contains("サイズ(&S)")) << labels.join(' ').toStdString();
        qobject_cast<QDialog*>(modal)->reject();
    });
    QFont font;
    QColor color;
    m_dialogs.ChooseFont(font, color);
}

// With an empty request title the open and save dialogs show the toolkit's translated titles; a
// title set in the request is shown as given, and the look-in label is translated in every case.
TEST_F(ToolkitTranslationTest, FileDialogsWithoutATitleOfTheirOwnShowTheToolkitsTitle)
{
    const auto expectTitle = [](const QString& title) {
        WhenModal([title](QWidget* modal) {
            EXPECT_EQ(modal->windowTitle(), title);
            auto* lookIn = modal->findChild<QLabel*>("lookInLabel");
            ASSERT_NE(lookIn, nullptr);
            EXPECT_EQ(lookIn->text(), "アドレス:");
            qobject_cast<QDialog*>(modal)->reject();
        });
    };
    TFileDialogRequest request;
    expectTitle("開く");
    m_dialogs.OpenFiles(request);
    expectTitle("名前を付けて保存");
    m_dialogs.SaveFile(request);
    request.title = "テキストファイルをインポート";
    expectTitle(request.title);
    m_dialogs.OpenFiles(request);
}
