#pragma once
// The font chooser of the font dialog: family, style, size, effects and a
// sample. It always offers the four styles, as the platform's font dialog
// does: a family without a bold or italic face (most Japanese fonts) is
// drawn bold or slanted by the toolkit.

#include <QFont>
#include <QWidget>

class QCheckBox;
class QLineEdit;
class QListWidget;

class TFontChooser : public QWidget {
    Q_OBJECT
public:
    explicit TFontChooser(QWidget* parent = nullptr);

    void SetCurrentFont(const QFont& font);
    QFont CurrentFont() const;
    // The sample text, drawn in the font chosen.
    QLineEdit* Sample() const { return m_sample; }

private:
    void CreateLists();
    void Connect();
    void ShowSample();
    // Selects the row of list whose text is text, if any, without moving
    // the text typed.
    static void SelectRow(QListWidget* list, const QString& text);

    QLineEdit* m_familyEdit = nullptr;
    QListWidget* m_families = nullptr;
    QListWidget* m_styles = nullptr;
    QLineEdit* m_sizeEdit = nullptr;
    QListWidget* m_sizes = nullptr;
    QCheckBox* m_strikeOut = nullptr;
    QCheckBox* m_underline = nullptr;
    QLineEdit* m_sample = nullptr;
};
