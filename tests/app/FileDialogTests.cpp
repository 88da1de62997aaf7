// The document dialogs' own start folder is made when first needed; a
// remembered folder that went is not made again.
#include "app/FileDialog.h"
#include "tests/app/ScriptedDialogs.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(FileDialog, MakesOnlyItsOwnStartFolderWhenShown)
{
    QTemporaryDir root;
    const QString own = root.filePath("Documents/Vellora Files/");
    TFileDialog dialog(QStringLiteral("OpenDialog1"), TFileDialogRequest(), nullptr);
    TScriptedDialogs dialogs;
    dialog.StartInOwnFolder(own);
    EXPECT_FALSE(QDir(own).exists());
    dialogs.ExpectOpen({});
    dialog.Open(dialogs);
    EXPECT_TRUE(QDir(own).exists());

    const QString gone = root.filePath("gone/");
    dialog.SetInitialDir(gone);
    dialogs.ExpectSave(QString());
    dialog.Save(dialogs);
    EXPECT_FALSE(QDir(gone).exists());
}
