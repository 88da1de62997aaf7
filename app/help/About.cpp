/*
 * Builds a fixed-size modal about box by hand: an etched panel holding the icon, product name,
 * version and comment labels, and an OK button that accepts the dialog. The labels are made with
 * placeholder text. Each time the box goes from hidden to shown, the icon and version text are
 * filled in, the version label is placed after the name, and the box is centred on its parent's
 * screen.
 */
#include "app/help/About.h"

#include "app/help/VersionInfo.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>

namespace {

// Design values, in pixels.
const QSize ClientSize(298, 94);
// The panel and the button are placed in the dialog's coordinates; the icon, name and comment
// places are in the panel's coordinates.
const QRect PanelPlace(8, 8, 281, 49);
const QRect IconPlace(8, 8, 32, 32);
const QPoint NamePlace(56, 8);
constexpr int VersionLeft = 96;
const QPoint CommentsPlace(56, 28);
const QRect ButtonPlace(96, 66, 105, 21);
constexpr int Gap = 4;

QLabel* NewLabel(const QString& name, const QString& text, QWidget* parent, QPoint place)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->move(place);
    // adjustSize fits each label to its text, so that later placement can read its real width.
    label->adjustSize();
    return label;
}

}  // namespace

QString GetVersionValue(const QString& key)
{
    return TVersionInfo::QueryValue(TVersionInfo::StringTablePath() + key);
}

TAboutBox::TAboutBox(QWidget* parent)
    : QDialog(parent)
{
    setObjectName("AboutBox");
    setWindowTitle(QStringLiteral("Velloraのバージョン情報"));
    setModal(true);
    setFixedSize(ClientSize);
    CreatePanel();
    CreateButton();
}

void TAboutBox::CreatePanel()
{
    auto* panel = new QFrame(this);
    panel->setObjectName("Panel1");
    // A raised bevel inside a lowered one: an etched frame.
    panel->setFrameStyle(QFrame::Box | QFrame::Sunken);
    panel->setGeometry(PanelPlace);

    m_programIcon = NewLabel("ProgramIcon", QString(), panel, IconPlace.topLeft());
    m_programIcon->setFixedSize(IconPlace.size());
    m_productName = NewLabel("ProductName", QStringLiteral("Vellora"), panel, NamePlace);
    m_version = NewLabel("Version", QStringLiteral("Version"), panel, QPoint(VersionLeft, NamePlace.y()));
    m_comments = NewLabel("Comments", QStringLiteral("キーワードで探せるメモ帳"), panel, CommentsPlace);
}

void TAboutBox::CreateButton()
{
    m_okButton = new QPushButton(QStringLiteral("OK"), this);
    m_okButton->setObjectName("OKButton");
    m_okButton->setGeometry(ButtonPlace);
    m_okButton->setDefault(true);
    connect(m_okButton, &QPushButton::clicked, this, &QDialog::accept);
}

void TAboutBox::setVisible(bool visible)
{
    // Only the step from hidden to shown refreshes the box, so showing a box that is already open
    // does not move it back to the centre.
    if (visible && !isVisible()) {
        FormShow();
        CenterOnScreen();
    }
    QDialog::setVisible(visible);
}

void TAboutBox::FormShow()
{
    QIcon icon = QApplication::windowIcon();
    if (icon.isNull())
        icon = style()->standardIcon(QStyle::SP_MessageBoxInformation);
    m_programIcon->setPixmap(icon.pixmap(IconPlace.size()));
    m_version->setText(GetVersionValue(QStringLiteral("FileVersion")));
    // A wider product name in a larger font pushes the version along.
    m_version->move(qMax(VersionLeft, m_productName->geometry().right() + Gap), NamePlace.y());
    m_version->adjustSize();
    m_okButton->setFocus();
}

void TAboutBox::CenterOnScreen()
{
    const QScreen* screen = parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen();
    // Without a screen to centre on, the box keeps the toolkit's placement.
    if (!screen)
        return;
    // The frame counts, as far as the system tells it before the showing.
    winId();
    QRect frame = frameGeometry();
    // The frame rectangle is centred, title bar included, within the screen's available area.
    frame.moveCenter(screen->availableGeometry().center());
    move(frame.topLeft());
}
