#pragma once
// Return (or Enter) in a list does what a double-click on its item does:
// a filter on the list's key presses that runs the action.

#include <QObject>
#include <functional>

class QWidget;

class TReturnKey : public QObject {
    Q_OBJECT
public:
    // Lives as long as the widget.
    TReturnKey(QWidget* widget, std::function<void()> action);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<void()> m_action;
};
