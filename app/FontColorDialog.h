#pragma once
// The font dialog: the font chooser with a choice of the colour scheme's
// text colour ("自動", an invalid QColor) and the sixteen font colours below it.

#include <QDialog>

class QComboBox;
class TFontChooser;

class TFontColorDialog : public QDialog {
    Q_OBJECT
public:
    TFontColorDialog(const QFont& font, const QColor& color, QWidget* parent = nullptr);

    // The font asked for when the choice was left as shown: a font missing
    // on this system is not silently replaced by the one shown for it.
    QFont SelectedFont() const;
    QColor SelectedColor() const;

private:
    // The sample text is drawn in the chosen colour.
    void ShowColorInSample();

    QFont m_font;   // the font asked for
    QFont m_shown;  // what the chooser shows for it
    TFontChooser* m_fonts;
    QComboBox* m_colors;
};
