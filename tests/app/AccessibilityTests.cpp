// What a screen reader hears: the controls' names and descriptions come
// from their captions and hints, in Japanese; the toolbars and the toolbar
// area's menu carry the toolbars' names, not their internal ones.
#include "app/ToolBand.h"
#include "controls/WordBox.h"
#include "tests/app/AppFixture.h"

#include <QAccessible>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTest>
#include <QTreeView>

namespace {
QString Text(QWidget* widget, QAccessible::Text kind)
{
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
    return face ? face->text(kind) : QStringLiteral("<none>");
}

QString Name(QWidget* widget)
{
    return Text(widget, QAccessible::Name);
}

QString Description(QWidget* widget)
{
    return Text(widget, QAccessible::Description);
}
}  // namespace

TEST_F(AppTest, ControlsAreNamedFromTheirCaptionsAndHints)
{
    Start();
    TfrmMemo* memo = NewMemo();
    EXPECT_EQ(Name(memo->Editor()), "エディタ");
    EXPECT_EQ(Name(memo->KeywordList()), "キーワード");
    EXPECT_EQ(Name(Manager().ResultList()), "検索結果");
    EXPECT_EQ(Description(Manager().ResultList()), "検索結果を表示");
    EXPECT_EQ(Name(Manager().MemoList()), "メモ一覧");
    EXPECT_EQ(Description(Manager().MemoList()), "ファイルに含まれるメモを一覧表示");

    // The keyword rows by their numbers, also the ones typing adds.
    QTest::keyClicks(Manager().WordBox()->findChild<QLineEdit*>(), "a");
    const QList<QLineEdit*> rows = Manager().WordBox()->findChildren<QLineEdit*>();
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(Name(rows[0]), "キーワード 1");
    EXPECT_EQ(Name(rows[1]), "キーワード 2");
    EXPECT_EQ(Description(rows[1]), "検索キーワードを入力");

    // A toolbar button by its command's caption, without "(&O)..."; its
    // description is the hint's long form.
    TToolBand* main = Main().ToolBands().first();
    EXPECT_EQ(Name(main->widgetForAction(Main().Command("FileOpen1"))), "開く");
    EXPECT_EQ(Description(main->widgetForAction(Main().Command("FileOpen1"))), "ファイルを開く");
}

TEST_F(AppTest, EveryControlOfTheWindowsHasAName)
{
    Start();
    NewMemo();
    Idle();
    const QList<QAccessible::Role> named = {QAccessible::EditableText, QAccessible::List, QAccessible::Tree,
                                            QAccessible::Table, QAccessible::ToolBar, QAccessible::Button,
                                            QAccessible::StatusBar};
    int checked = 0;
    for (QWidget* widget : Main().findChildren<QWidget*>()) {
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
        if (!widget->isVisible() || !face || !named.contains(face->role()))
            continue;
        const QString name = face->text(QAccessible::Name);
        EXPECT_FALSE(name.isEmpty() || name.contains(u'&') || name.endsWith(QStringLiteral(": ")) ||
                     name == widget->objectName())
            << widget->metaObject()->className() << " " << widget->objectName().toStdString() << ": \""
            << name.toStdString() << '"';
        ++checked;
    }
    EXPECT_GT(checked, 20);
}

TEST_F(AppTest, ToolbarsAndTheToolbarAreasMenuShowTheToolbarsNames)
{
    Start();
    QStringList bands;
    for (TToolBand* band : Main().ToolBands())
        bands << Name(band);
    EXPECT_EQ(bands, QStringList({"メイン", "メモ", "キーワード", "編集"}));

    // The menu of a right-click on the toolbar area.
    const std::unique_ptr<QMenu> menu(Main().createPopupMenu());
    QStringList items;
    for (QAction* item : menu->actions()) {
        if (!item->isSeparator())
            items << item->text();
    }
    EXPECT_EQ(items, QStringList({"ファイルマネージャ", "メイン", "メモ", "キーワード", "編集"}));
}
