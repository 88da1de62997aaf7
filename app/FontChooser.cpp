/*
 * Builds a font panel of family, style and size columns, each with a typed field or list, plus two
 * effect boxes and a sample, and keeps them in step through signals. Choosing a list row copies
 * its text into the field. Typing a size selects the matching size row, while typing a family only
 * scrolls the list. Every change redraws the sample from CurrentFont, which reads the fields
 * rather than the lists, so a family or size typed that no list holds still counts.
 */
#include "app/FontChooser.h"

#include <QCheckBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QVBoxLayout>

namespace {
// The rows of the style list: bold is bit 1, italic bit 0.
const char* const StyleNames[] = {"標準", "斜体", "太字", "太字 斜体"};
// A style row's index is the sum of these bits: row 3 is bold italic (2 | 1).
constexpr int Italic = 1;
constexpr int Bold = 2;

QLabel* Label(const char* text, QWidget* buddy, QWidget* parent)
{
    auto* label = new QLabel(QString::fromUtf8(text), parent);
    label->setBuddy(buddy);
    return label;
}
}  // namespace

TFontChooser::TFontChooser(QWidget* parent) : QWidget(parent)
{
    CreateLists();
    Connect();
}

void TFontChooser::CreateLists()
{
    m_familyEdit = new QLineEdit(this);
    m_families = new QListWidget(this);
    m_families->addItems(QFontDatabase::families());
    m_styles = new QListWidget(this);
    for (const char* name : StyleNames)
        m_styles->addItem(QString::fromUtf8(name));
    m_sizeEdit = new QLineEdit(this);
    m_sizeEdit->setValidator(new QIntValidator(1, 512, m_sizeEdit));
    m_sizes = new QListWidget(this);
    for (int size : QFontDatabase::standardSizes())
        m_sizes->addItem(QString::number(size));
    m_strikeOut = new QCheckBox(QStringLiteral("取り消し線(&K)"), this);
    m_underline = new QCheckBox(QStringLiteral("下線(&U)"), this);
    auto* effects = new QGroupBox(QStringLiteral("文字飾り"), this);
    auto* effectsLayout = new QVBoxLayout(effects);
    effectsLayout->addWidget(m_strikeOut);
    effectsLayout->addWidget(m_underline);
    auto* sampleBox = new QGroupBox(QStringLiteral("サンプル"), this);
    m_sample = new QLineEdit(QStringLiteral("AaBbYyZz"), sampleBox);
    m_sample->setAlignment(Qt::AlignCenter);
    m_sample->setMinimumHeight(60);
    (new QVBoxLayout(sampleBox))->addWidget(m_sample);

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(Label("フォント(&F)", m_familyEdit, this), 0, 0);
    grid->addWidget(Label("スタイル(&Y)", m_styles, this), 0, 1);
    grid->addWidget(Label("サイズ(&S)", m_sizeEdit, this), 0, 2);
    grid->addWidget(m_familyEdit, 1, 0);
    grid->addWidget(m_sizeEdit, 1, 2);
    grid->addWidget(m_families, 2, 0);
    // The style list has no typed field, so it spans rows 1 and 2.
    grid->addWidget(m_styles, 1, 1, 2, 1);
    grid->addWidget(m_sizes, 2, 2);
    grid->addWidget(effects, 3, 0);
    grid->addWidget(sampleBox, 3, 1, 1, 2);
    grid->setColumnStretch(0, 3);
    grid->setColumnStretch(1, 2);
    grid->setColumnStretch(2, 1);
}

void TFontChooser::Connect()
{
    connect(m_families, &QListWidget::currentTextChanged, this, [this](const QString& family) {
        // Skipping equal text avoids a second textChanged and a reset of the field's cursor.
        if (!family.isEmpty() && family != m_familyEdit->text())
            m_familyEdit->setText(family);
    });
    connect(m_familyEdit, &QLineEdit::textEdited, this, [this](const QString& text) {
        // Typing only scrolls to the first family that starts with the text, matched without
        // regard to case. No row is selected, so the field keeps what was typed.
        const QList<QListWidgetItem*> found = m_families->findItems(text, Qt::MatchStartsWith);
        if (!found.isEmpty())
            m_families->scrollToItem(found.first());
    });
    connect(m_sizes, &QListWidget::currentTextChanged, this, [this](const QString& size) {
        if (!size.isEmpty() && size != m_sizeEdit->text())
            m_sizeEdit->setText(size);
    });
    connect(m_familyEdit, &QLineEdit::textChanged, this, [this] { ShowSample(); });
    // Runs for typed and set text alike.
    connect(m_sizeEdit, &QLineEdit::textChanged, this, [this](const QString& size) {
        SelectRow(m_sizes, size);
        ShowSample();
    });
    connect(m_styles, &QListWidget::currentRowChanged, this, [this] { ShowSample(); });
    connect(m_strikeOut, &QCheckBox::toggled, this, [this] { ShowSample(); });
    connect(m_underline, &QCheckBox::toggled, this, [this] { ShowSample(); });
}

void TFontChooser::SelectRow(QListWidget* list, const QString& text)
{
    const QList<QListWidgetItem*> found = list->findItems(text, Qt::MatchFixedString);
    // Without the blocker the list's currentTextChanged would copy the row's text back into the
    // field: typing "arial" would match the row "Arial" and turn the typed text into "Arial".
    const QSignalBlocker quiet(list);
    // No match clears the selection, so no stale row stays highlighted.
    list->setCurrentItem(found.isEmpty() ? nullptr : found.first());
    if (!found.isEmpty())
        list->scrollToItem(found.first());
}

void TFontChooser::SetCurrentFont(const QFont& font)
{
    // The field's textChanged redraws the sample, and the family row is then selected silently.
    m_familyEdit->setText(font.family());
    SelectRow(m_families, font.family());
    m_styles->setCurrentRow((font.bold() ? Bold : 0) | (font.italic() ? Italic : 0));
    // pointSize is -1 for a font sized in pixels, so 9 points is shown instead.
    m_sizeEdit->setText(QString::number(font.pointSize() > 0 ? font.pointSize() : 9));
    m_strikeOut->setChecked(font.strikeOut());
    m_underline->setChecked(font.underline());
}

QFont TFontChooser::CurrentFont() const
{
    QFont font(m_familyEdit->text().trimmed());
    // toInt gives 0 for an empty field, so the font falls back to 9 points.
    const int size = m_sizeEdit->text().toInt();
    font.setPointSize(size > 0 ? size : 9);
    // currentRow is -1 when no row is selected, which counts as the regular style.
    const int style = std::max(0, m_styles->currentRow());
    font.setBold((style & Bold) != 0);
    font.setItalic((style & Italic) != 0);
    font.setStrikeOut(m_strikeOut->isChecked());
    font.setUnderline(m_underline->isChecked());
    return font;
}

void TFontChooser::ShowSample()
{
    m_sample->setFont(CurrentFont());
}
