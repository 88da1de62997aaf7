/*
 * Keeps a scrolling column of numbered keyword rows with one spare empty row. Each row's change
 * signal goes to RowChanged, which adds or deletes rows through AddRow and DeleteRow; both end in
 * Relayout, which renumbers captions, accessible names and the tab chain while holding the scroll
 * position.
 */
#include "controls/WordBox.h"

#include "controls/InputPanel.h"

#include <QEvent>
#include <QLineEdit>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// "&1: " to "&9: ", "1&0: ", then the plain number: accelerators 1 to 9 and 0.
QString RowCaption(int index)
{
    const QString caption = QString::number(index + 1) + QStringLiteral(": ");
    if (index < 9)
        return u'&' + caption;
    if (index == 9)
        return QStringLiteral("1&0: ");
    return caption;
}

} // namespace

TWordBox::TWordBox(QWidget* parent) : QScrollArea(parent)
{
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setWidgetResizable(true);
    verticalScrollBar()->setTracking(true);

    auto* content = new QWidget;
    m_stack = new QVBoxLayout(content);
    m_stack->setContentsMargins(0, 0, 0, 0);
    m_stack->setSpacing(0);
    // AddRow inserts at index m_rows.size(), so this stretch stays below the rows and keeps them
    // packed at the top.
    m_stack->addStretch(1);
    setWidget(content);
    AddRow();
}

void TWordBox::Clear()
{
    qDeleteAll(m_rows);
    m_rows.clear();
    AddRow();
}

QStringList TWordBox::GetKeywords() const
{
    QStringList keywords;
    for (const TInputPanel* row : m_rows) {
        if (!row->EditText().isEmpty())
            keywords.append(row->EditText());
    }
    return keywords;
}

void TWordBox::FocusFirstRow()
{
    // Needs at least one row, which the constructor and Clear both leave.
    m_rows.first()->Edit()->setFocus(Qt::OtherFocusReason);
}

void TWordBox::AddRow()
{
    auto* row = new TInputPanel(widget());
    connect(row, &TInputPanel::OnChange, this, &TWordBox::RowChanged);
    connect(row->Edit(), &QLineEdit::returnPressed, this, &TWordBox::Entered);
    m_stack->insertWidget(m_rows.size(), row);
    m_rows.append(row);
    Relayout();
}

void TWordBox::DeleteRow(int index)
{
    delete m_rows.takeAt(index);
    Relayout();
}

int TWordBox::EmptyRowCount() const
{
    return static_cast<int>(std::count_if(m_rows.begin(), m_rows.end(),
                                          [](const TInputPanel* row) { return row->EditText().isEmpty(); }));
}

void TWordBox::RowChanged(TInputPanel* row)
{
    if (!row->EditText().isEmpty()) {
        // A row just filled in: a new empty row is added only when none is left, so editing an
        // already filled row adds nothing.
        if (EmptyRowCount() == 0)
            AddRow();
        return;
    }
    // One empty row, the one just emptied, is the spare and stays.
    if (EmptyRowCount() <= 1)
        return;
    // Walking from the end keeps unvisited indexes valid as rows go: with rows "a", "", "c" and
    // "c" emptied, the empty row at 1 is deleted and "c" stays as the spare.
    for (int i = static_cast<int>(m_rows.size()) - 1; i >= 0; --i) {
        if (m_rows[i] != row && m_rows[i]->EditText().isEmpty())
            DeleteRow(i);
    }
}

void TWordBox::Relayout()
{
    const int position = verticalScrollBar()->value();
    for (int i = 0; i < m_rows.size(); ++i) {
        m_rows[i]->SetLabelCaption(RowCaption(i));
        NameRow(i);
        // A new row comes last in the window's focus chain; Tab goes from
        // each row to the next one.
        if (i > 0)
            setTabOrder(m_rows[i - 1]->Edit(), m_rows[i]->Edit());
    }
    verticalScrollBar()->setValue(position);
}

// The label's caption ("&1: ") would be the edit's name otherwise.
void TWordBox::NameRow(int index)
{
    QLineEdit* edit = m_rows[index]->Edit();
    edit->setAccessibleName(QStringLiteral("キーワード %1").arg(index + 1));
    edit->setAccessibleDescription(accessibleDescription());
}

void TWordBox::changeEvent(QEvent* event)
{
    QScrollArea::changeEvent(event);
    // A tooltip change reruns NameRow for every row, so each edit takes the box's accessible
    // description again.
    if (event->type() == QEvent::ToolTipChange) {
        for (int i = 0; i < m_rows.size(); ++i)
            NameRow(i);
    }
}
