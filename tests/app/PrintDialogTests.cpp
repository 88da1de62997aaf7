// The print dialog in the running program: its states with and without a
// memo window across openings, the font descriptions and dialogs, the
// printer check and a job printed to a PDF file.
#include "controls/QxUpDownEdit.h"
#include "print/Print.h"
#include "tests/app/AppFixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProcess>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTimer>

namespace {

// Expected when OK is pressed while the printer writes PDF but has no output file name.
const QString NoPrinterText =
    QStringLiteral("印刷できるプリンタがありません。 プリンタのプロパティで PDF ファイルへの出力を選んでください。");

class PrintDialogTest : public AppTest {
protected:
    TfrmPrint& Dialog() const { return m_app->PrintDialog(); }
    // Child finds a dialog widget by object name and records a failure naming it when none exists;
    // the helpers below read checked, enabled and shown states through it.
    template <typename Widget = QWidget> Widget* Child(const char* name) const
    {
        auto* widget = Dialog().findChild<Widget*>(QString::fromLatin1(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    QRadioButton* RadioButton(const char* name) const { return Child<QRadioButton>(name); }
    QCheckBox* CheckBox(const char* name) const { return Child<QCheckBox>(name); }
    QString Description(const char* name) const { return Child<QPlainTextEdit>(name)->toPlainText(); }
    bool Enabled(const char* name) const { return Child(name)->isEnabled(); }
    // isVisibleTo the dialog gives the panel's own shown state, whether or not the dialog itself
    // is on screen.
    bool PanelShown() const { return Child("Panel1")->isVisibleTo(&Dialog()); }

    void Open()
    {
        // The dialog is shown without a modal loop, so the test can keep inspecting and clicking
        // it; modality is covered by FilePrintShowsTheDialogModally.
        Dialog().show();
        Idle();
    }
    // Rejecting hides the dialog but keeps its choices for the next opening, as
    // MemoWindowPreselectsTheMemoAcrossOpenings relies on.
    void Close() { Dialog().reject(); }

    // The printer setup chooses a PDF file.
    void ChoosePdf(const QString& path)
    {
        // The answer is queued before the properties button is clicked; it switches the printer to
        // PDF output into path and returns true, as an accepted setup.
        m_dialogs.ExpectPrinterSetup([path](QPrinter& printer) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(path);
            return true;
        });
        Child<QPushButton>("btnPrinterProp")->click();
    }
    void ClickOK() { Child<QPushButton>("btnOK")->click(); }
};

QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened gives an empty array, so a missing PDF fails the startsWith
    // check.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString PdfText(const QString& path)
{
    // The output argument "-" makes pdftotext write to standard output; if the tool cannot start
    // or fails, the result is empty and the content checks fail.
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {path, QStringLiteral("-")});
    process.waitForFinished();
    return QString::fromUtf8(process.readAllStandardOutput());
}

TEST_F(PrintDialogTest, DesignStateWithoutAMemoWindow)
{
    // Without a memo window only file information can be printed: the memo subject and memo-info
    // box are disabled, and the preview panel and length controls stay hidden or disabled until
    // preview is ticked.
    Start();
    EXPECT_EQ(Dialog().parent(), &Main());
    Open();
    EXPECT_EQ(Dialog().windowTitle(), "印刷");
    EXPECT_EQ(Dialog().size(), QSize(538, 223));
    EXPECT_EQ(Child("GroupBox1")->geometry(), QRect(8, 8, 201, 177));
    EXPECT_EQ(Child("GroupBox2")->geometry(), QRect(216, 8, 313, 177));
    EXPECT_EQ(Child<QGroupBox>("GroupBox1")->title(), "印刷対象");
    EXPECT_EQ(RadioButton("rbFile")->text(), "ファイルの情報を印刷(&F)");
    EXPECT_TRUE(RadioButton("rbFile")->isChecked());
    EXPECT_FALSE(Enabled("rbMemo"));
    EXPECT_FALSE(Enabled("chkIncludeMemoInfo"));
    EXPECT_TRUE(Enabled("chkIncludeTextPrev"));
    EXPECT_FALSE(CheckBox("chkIncludeTextPrev")->isChecked());
    EXPECT_FALSE(Enabled("lblMaxLength"));
    EXPECT_FALSE(PanelShown());
    EXPECT_TRUE(Child<QPushButton>("btnOK")->isDefault());

    // The maximum length runs from 0 to 1000 in steps of 10, starting at 100, which Options
    // reports once preview is ticked.
    auto* maxLength = Child<TQxUpDownEdit>("ueMaxLength");
    EXPECT_FALSE(maxLength->isEnabled());
    EXPECT_EQ(maxLength->size(), QSize(65, 18));
    EXPECT_EQ(maxLength->Min(), 0);
    EXPECT_EQ(maxLength->Max(), 1000);
    EXPECT_EQ(maxLength->Increment(), 10);
    EXPECT_EQ(maxLength->Value(), 100);
    EXPECT_EQ(maxLength->UpDownWidth(), 14);

    auto* textOption = Child<QComboBox>("cbTextOption");
    EXPECT_EQ(textOption->count(), 5);
    EXPECT_EQ(textOption->currentIndex(), 0);
    EXPECT_FALSE(Enabled("btnTextFontSetUp"));
    EXPECT_FALSE(Enabled("memTextFont"));
    EXPECT_EQ(Description("memGeneralFont"), "フォント : ＭＳ Ｐゴシック, 9 pt, フォントの色: Black");

    CheckBox("chkIncludeTextPrev")->click();
    EXPECT_TRUE(PanelShown());
    EXPECT_TRUE(maxLength->isEnabled());
    EXPECT_TRUE(Enabled("lblMaxLength"));
    // Options is read from the controls' current state, so ticking preview alone already shows in
    // it.
    const TPrintOptions options = Dialog().Options();
    EXPECT_EQ(options.Subject, TPrintSubject::File);
    EXPECT_TRUE(options.IncludeTextPreview);
    EXPECT_EQ(options.MaxLength, 100);
    EXPECT_EQ(options.GeneralFont.Name, "ＭＳ Ｐゴシック");
    EXPECT_EQ(options.GeneralFont.Points, 9);
}

// The dialog keeps its state between openings: the preview tick and text option 2 set without a
// memo survive; an open memo window preselects the memo subject and disables preview, and closing
// that window brings the file subject back with the earlier choices.
TEST_F(PrintDialogTest, MemoWindowPreselectsTheMemoAcrossOpenings)
{
    Start();
    Open();
    CheckBox("chkIncludeTextPrev")->click();
    Child<QComboBox>("cbTextOption")->setCurrentIndex(2);
    Close();

    NewMemo();
    Open();
    EXPECT_TRUE(RadioButton("rbMemo")->isChecked());
    EXPECT_TRUE(Enabled("rbMemo"));
    EXPECT_TRUE(Enabled("chkIncludeMemoInfo"));
    EXPECT_FALSE(Enabled("chkIncludeTextPrev"));
    EXPECT_FALSE(PanelShown());
    EXPECT_FALSE(Enabled("ueMaxLength"));

    // Back on the file subject, preview is enabled again and the panel reappears at once, as the
    // box is still ticked.
    RadioButton("rbFile")->click();
    EXPECT_TRUE(Enabled("chkIncludeTextPrev"));
    EXPECT_TRUE(PanelShown());  // still ticked
    EXPECT_TRUE(Enabled("ueMaxLength"));
    EXPECT_FALSE(Enabled("chkIncludeMemoInfo"));
    Close();

    Main().RunCommand("MemoClose");
    Open();
    EXPECT_TRUE(RadioButton("rbFile")->isChecked());
    EXPECT_FALSE(Enabled("rbMemo"));
    EXPECT_FALSE(Enabled("chkIncludeMemoInfo"));
    EXPECT_TRUE(CheckBox("chkIncludeTextPrev")->isChecked());
    EXPECT_EQ(Child<QComboBox>("cbTextOption")->currentIndex(), 2);
}

// Only text option 3 enables the own text font button and its description; after option 4 they are
// disabled, yet the chosen font stays in Options while TextOption reads EditorFont.
TEST_F(PrintDialogTest, OwnTextFontOnlyWithItsChoice)
{
    Start();
    Open();
    auto* textOption = Child<QComboBox>("cbTextOption");
    textOption->setCurrentIndex(3);
    EXPECT_TRUE(Enabled("btnTextFontSetUp"));
    EXPECT_TRUE(Enabled("memTextFont"));

    m_dialogs.ExpectFont(QFont(QStringLiteral("IPAGothic"), 11), QColor(0x808000));
    Child<QPushButton>("btnTextFontSetUp")->click();
    // The colour 0x808000 is named Olive, as in the table of FontDescriptions.
    EXPECT_EQ(Description("memTextFont"), "フォント : IPAGothic, 11 pt, フォントの色: Olive");

    textOption->setCurrentIndex(4);
    EXPECT_FALSE(Enabled("btnTextFontSetUp"));
    EXPECT_FALSE(Enabled("memTextFont"));
    EXPECT_EQ(Dialog().Options().TextFont.Name, "IPAGothic");
    EXPECT_EQ(Dialog().Options().TextFont.Color, 0x808000u);
    EXPECT_EQ(Dialog().Options().TextOption, TTextOption::EditorFont);
}

TEST_F(PrintDialogTest, FontDescriptions)
{
    QFont font(QStringLiteral("ＭＳ Ｐゴシック"), 9);
    font.setBold(true);
    // Style words follow the size in a fixed order, bold, italic, underline, strike-out, and the
    // colour name always comes last.
    EXPECT_EQ(TfrmPrint::DescribeFont(font, Qt::black), "フォント : ＭＳ Ｐゴシック, 9 pt, 太字, フォントの色: Black");
    font.setItalic(true);
    font.setUnderline(true);
    font.setStrikeOut(true);
    EXPECT_EQ(TfrmPrint::DescribeFont(font, QColor(0x00FFFF)),
              "フォント : ＭＳ Ｐゴシック, 9 pt, 太字, 斜体, 下線, 打ち消し線, フォントの色: Aqua");
    const QStringList names = {"Black", "Maroon", "Green", "Olive", "Navy", "Purple", "Teal", "Gray",
                               "Silver", "Red", "Lime", "Yellow", "Blue", "Fuchsia", "Aqua", "White"};
    const QRgb colors[] = {0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0x808080,
                           0xC0C0C0, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};
    // Each of the 16 colours is checked by suffix alone, on a default font, so only the colour
    // name is tested here.
    for (int i = 0; i < 16; ++i)
        EXPECT_TRUE(TfrmPrint::DescribeFont(QFont(), QColor(colors[i])).endsWith(": " + names[i])) << i;
}

// A font with every style and a long family name is described whole.
TEST_F(PrintDialogTest, LongFontDescriptionsFitTheirBoxes)
{
    Start();
    Open();
    Child<QCheckBox>("chkIncludeTextPrev")->setChecked(true);
    Child<QComboBox>("cbTextOption")->setCurrentIndex(3);
    QFont font(QStringLiteral("DejaVu Sans Condensed"), 12);
    font.setBold(true);
    font.setItalic(true);
    font.setUnderline(true);
    font.setStrikeOut(true);
    // Both the general and the text font boxes are checked, so text option 3 is chosen first to
    // enable the second button.
    for (const auto& [button, name] : {std::pair{"btnGeneralFontSetUp", "memGeneralFont"},
                                       std::pair{"btnTextFontSetUp", "memTextFont"}}) {
        m_dialogs.ExpectFont(font, QColor(0xFF00FF));
        Child<QPushButton>(button)->click();
        auto* box = Child<QPlainTextEdit>(name);
        const QRect room = box->viewport()->rect();
        // The text is wrapped to the viewport's width inside a 1000-pixel-tall rectangle so the
        // measured height is not cut off, then must fit the viewport's height.
        const QRect needed = box->fontMetrics().boundingRect(
            QRect(0, 0, room.width(), 1000), Qt::TextWordWrap, box->toPlainText());
        EXPECT_LE(needed.height(), room.height()) << name << ": " << box->toPlainText().toStdString();
    }
}

TEST_F(PrintDialogTest, GeneralFontAndEditorFontChooseTheirColour)
{
    Start();
    Open();
    QFont chosen(QStringLiteral("IPAGothic"), 12);
    chosen.setBold(true);
    m_dialogs.ExpectFont(chosen, QColor(Qt::red));
    Child<QPushButton>("btnGeneralFontSetUp")->click();
    // The font dialog opens on the current general font and colour, black, before the answer
    // replaces them.
    EXPECT_EQ(m_dialogs.LastFont().family(), "ＭＳ Ｐゴシック");
    EXPECT_EQ(m_dialogs.LastColor(), QColor(Qt::black));
    EXPECT_EQ(Description("memGeneralFont"), "フォント : IPAGothic, 12 pt, 太字, フォントの色: Red");
    // A cancelled dialog leaves the earlier choice, so the colour is still red, 0xFF0000.
    m_dialogs.ExpectFont(std::nullopt);  // cancelled: nothing changes
    Child<QPushButton>("btnGeneralFontSetUp")->click();
    EXPECT_EQ(Dialog().Options().GeneralFont.Color, 0xFF0000u);
    Close();

    m_dialogs.ExpectFont(QFont(QStringLiteral("IPAGothic"), 10), QColor(0x000080));
    // ViewFont sets the editor font and colour, and the print dialog's Options reports that colour
    // as EditorFont.
    Main().RunCommand("ViewFont");
    EXPECT_EQ(Main().EditorFont().color, QColor(0x000080));
    EXPECT_EQ(Dialog().Options().EditorFont.Color, 0x000080u);
}

TEST_F(PrintDialogTest, FilePrintShowsTheDialogModally)
{
    Start();
    bool shown = false;
    // The zero-delay timer can only fire in an event loop run inside FilePrint, so shown being
    // true proves the dialog ran modally; Close ends that loop and lets RunCommand return.
    QTimer::singleShot(0, &Dialog(), [&] {
        shown = Dialog().isVisible() && Dialog().isModal();
        Close();
    });
    Main().RunCommand("FilePrint");
    EXPECT_TRUE(shown);
}

TEST_F(PrintDialogTest, NoUsablePrinterSaysSoAndStaysOpen)
{
    Start();
    Open();
    // PDF output with an empty file name counts as no usable printer: the message is answered with
    // Ok and the dialog stays visible and enabled.
    Dialog().Printer().setOutputFormat(QPrinter::PdfFormat);
    Dialog().Printer().setOutputFileName(QString());
    m_dialogs.ExpectMessage(NoPrinterText, TMsgButton::Ok);
    ClickOK();
    EXPECT_TRUE(Dialog().isVisible());
    EXPECT_TRUE(Dialog().isEnabled());
}

TEST_F(PrintDialogTest, OkPrintsTheCatalogueToThePdfFileChosen)
{
    Start();
    // AddMemo stores one memo with a title, one keyword and text, which the catalogue must print.
    AddMemo(QStringLiteral("会議メモ"), {QStringLiteral("仕事")}, QStringLiteral("議題の一覧"));
    Open();
    const QString pdf = FilePath("catalogue.pdf");
    ChoosePdf(pdf);
    CheckBox("chkIncludeTextPrev")->click();
    ClickOK();
    EXPECT_FALSE(Dialog().isVisible());
    EXPECT_EQ(Dialog().result(), QDialog::Accepted);
    EXPECT_TRUE(Dialog().isEnabled());
    EXPECT_TRUE(ReadAll(pdf).startsWith("%PDF"));
    const QString text = PdfText(pdf);
    EXPECT_TRUE(text.contains("会議メモ")) << text.toStdString();
    EXPECT_TRUE(text.contains("議題の一覧")) << text.toStdString();

    // The printer chosen stays for the next job: the memo of a window.
    QFile::remove(pdf);
    TfrmMemo* memo = NewMemo();
    memo->SetText(QStringLiteral("窓の本文"));
    // With a memo window open, the memo subject is preselected, so OK prints the window's text.
    Open();
    ClickOK();
    EXPECT_TRUE(PdfText(pdf).contains("窓の本文"));
}

// The page, the range and the copies of the printer setup, uncollated
// here; the layout still counts from page 1, as the headers show.
TEST_F(PrintDialogTest, PdfOutputHasTheMarginsOfTheCommandAndTheRangeAndCopiesChosen)
{
    Start();
    // Two hundred memos make the catalogue longer than three pages, so pages 2 and 3 both exist.
    for (int i = 0; i < 200; ++i)
        AddMemo(QStringLiteral("メモ%1").arg(i));
    EXPECT_EQ(Dialog().Printer().pageLayout().margins(QPageLayout::Millimeter), QMarginsF(15, 15, 15, 15));
    Open();
    const QString pdf = FilePath("range.pdf");
    ChoosePdf(pdf);
    Dialog().Printer().setPrintRange(QPrinter::PageRange);
    Dialog().Printer().setPageRanges(QPageRanges::fromString(QStringLiteral("2-3")));
    Dialog().Printer().setCopyCount(2);
    Dialog().Printer().setCollateCopies(false);
    ClickOK();
    const QStringList pages = PdfText(pdf).split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    // Pages 2 to 3 with 2 uncollated copies give 2, 2, 3, 3: four pages, where 0 equals 1 and 2
    // equals 3.
    ASSERT_EQ(pages.size(), 4);
    // pdftotext gives the untitled document's header " - 2" as "-2".
    for (const auto& [page, number] : {std::pair(0, 2), std::pair(2, 3)}) {
        // The header's first line must end with the page number, with or without a space after the
        // dash; pages 2 and 3 are numbered from the layout's page 1, not from the range's start.
        const QRegularExpression header(QStringLiteral("- ?%1$").arg(number));
        EXPECT_TRUE(pages[page].section(QLatin1Char('\n'), 0, 0).contains(header)) << pages[page].left(80).toStdString();
        EXPECT_EQ(pages[page], pages[page + 1]);
    }
}

TEST_F(PrintDialogTest, FailedJobShowsItsErrorAndEnablesTheDialogAgain)
{
    Start();
    Open();
    const QString pdf = FilePath("missing-folder/out.pdf");
    ChoosePdf(pdf);
    ClickOK();
    // The error names the file and the missing folder; the printer keeps the chosen file name and
    // the dialog, enabled again, still reports Accepted, as OK was pressed.
    EXPECT_EQ(m_dialogs.TakeErrors(), QStringList({"ファイル " + pdf + " を作成できません (フォルダーがありません)"}));
    EXPECT_EQ(Dialog().Printer().outputFileName(), pdf);
    EXPECT_TRUE(Dialog().isEnabled());
    EXPECT_EQ(Dialog().result(), QDialog::Accepted);
}

TEST_F(PrintDialogTest, CancelledJobIsDroppedWithoutAnError)
{
    Start();
    for (int i = 0; i < 50; ++i)
        AddMemo(QStringLiteral("メモ%1").arg(i));
    Open();
    const QString pdf = FilePath("cancelled.pdf");
    ChoosePdf(pdf);
    // A zero progress delay puts the progress dialog up at once, which the timer below looks for.
    Dialog().SetProgressDelay(std::chrono::milliseconds(0));
    bool progressShown = false;
    QString progressCaption;
    QTimer::singleShot(0, &Dialog(), [&] {
        // The timer runs inside the print loop; it records that the print dialog is disabled while
        // the progress dialog is visible, takes its caption and cancels the job.
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (auto* progress = qobject_cast<QProgressDialog*>(window); progress && progress->isVisible()) {
                progressShown = !Dialog().isEnabled();
                progressCaption = progress->windowTitle();
                progress->cancel();
            }
        }
    });
    ClickOK();
    EXPECT_TRUE(progressShown);
    EXPECT_EQ(progressCaption, "印刷中");
    EXPECT_TRUE(m_dialogs.TakeErrors().isEmpty());
    EXPECT_TRUE(Dialog().isEnabled());
    // A cancelled job shows no error, enables the dialog again and leaves no PDF behind.
    EXPECT_FALSE(QFile::exists(pdf));
}

}  // namespace
