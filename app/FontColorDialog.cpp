/*
 * Shows a font dialog made of the font chooser and a colour list whose first entry, "自動", stands
 * for no fixed colour. The caller reads SelectedFont and SelectedColor after the dialog closes.
 * The sample is drawn in the chosen colour, or in the palette's text colour for the automatic
 * entry, and is redrawn whenever the colour choice changes.
 */
#include "app/FontColorDialog.h"

#include "app/FontChooser.h"
#include "controls/FontColors.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFormLayout>
#include <QLineEdit>
#include <QPixmap>
#include <QVBoxLayout>

namespace {
QIcon Swatch(QRgb rgb)
{
    QPixmap pixmap(16, 12);
    pixmap.fill(QColor::fromRgb(rgb));
    return QIcon(pixmap);
}

// A family missing on this system is shown as the family drawn for it, so
// that a change of size or style alone keeps the look of the text.
QFont Shown(const QFont& font)
{
    QFont shown = font;
    // QFontInfo reports the family the system actually matched for the missing one.
    if (!QFontDatabase::hasFamily(font.family()))
        shown.setFamily(QFontInfo(font).family());
    return shown;
}
}  // namespace

TFontColorDialog::TFontColorDialog(const QFont& font, const QColor& color, QWidget* parent)
    : QDialog(parent), m_font(font), m_fonts(new TFontChooser(this)), m_colors(new QComboBox(this))
{
    setWindowTitle(QStringLiteral("フォント"));
    m_fonts->SetCurrentFont(Shown(font));
    // The chooser's starting font is kept so that SelectedFont can tell whether the user changed
    // anything.
    m_shown = m_fonts->CurrentFont();

    // First the colour scheme's text colour, which follows a dark scheme.
    m_colors->addItem(Swatch(palette().color(QPalette::Text).rgb()), QStringLiteral("自動"), QColor());
    for (const TFontColor& entry : FontColors())
        m_colors->addItem(Swatch(entry.rgb), QString::fromUtf8(entry.localName), QColor::fromRgb(entry.rgb));
    const TFontColor* current = color.isValid() ? FindFontColor(color) : nullptr;
    // Rows are offset by one for the automatic entry: the third colour of FontColors (index 2) is
    // row 3. A colour not in the list, or an invalid one, selects row 0.
    m_colors->setCurrentIndex(current ? static_cast<int>(current - FontColors().data()) + 1 : 0);
    connect(m_colors, &QComboBox::currentIndexChanged, this, [this] { ShowColorInSample(); });
    ShowColorInSample();

    auto* colorRow = new QFormLayout;
    colorRow->addRow(QStringLiteral("色(&C):"), m_colors);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_fonts);
    layout->addLayout(colorRow);
    layout->addWidget(buttons);
}

void TFontColorDialog::ShowColorInSample()
{
    QLineEdit* sample = m_fonts->Sample();
    QPalette palette = sample->palette();
    const QColor color = SelectedColor();
    palette.setColor(QPalette::Text, color.isValid() ? color : this->palette().color(QPalette::Text));
    sample->setPalette(palette);
}

QFont TFontColorDialog::SelectedFont() const
{
    const QFont current = m_fonts->CurrentFont();
    // An untouched chooser returns the original font, which keeps a missing family's own name
    // rather than its substitute.
    return current == m_shown ? m_font : current;
}

QColor TFontColorDialog::SelectedColor() const
{
    return m_colors->currentData().value<QColor>();
}
