#pragma once
// The toolkit's own texts (message box buttons, file, font and print
// dialogs) in Japanese, whatever the system locale: the interface is
// Japanese throughout.

#include <QList>

class QCoreApplication;
class QTranslator;

// Installs Qt's Japanese translation when this system has it, and over it
// the program's own for the few texts Qt's leaves in English; both owned by
// app. Gives the translators installed.
QList<QTranslator*> InstallToolkitTranslation(QCoreApplication& app);
