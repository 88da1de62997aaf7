/*
 * Turns the command table into named actions and runs each command through its enabling rule and
 * its handler. Rules and handlers are stored by command name. A menu trigger and a run by name
 * both go through Execute, which checks the rule again under the dialogs' error guard before it
 * calls the handler. UpdateAll applies every rule to its action.
 */
#include "app/Commands.h"

#include "app/CommandIcons.h"
#include "controls/Dialogs.h"
#include "controls/Guard.h"
#include "controls/HintText.h"

#include <QAction>
#include <QKeySequence>

TCommands::TCommands(QObject* owner, TDialogs& dialogs) : QObject(owner), m_dialogs(dialogs)
{
    setObjectName(QStringLiteral("ActionList1"));
    for (const TCommandEntry& entry : CommandTable()) {
        const QString name = entry.name.Text();
        auto* action = new QAction(QString::fromUtf8(entry.caption), owner);
        action->setObjectName(name);
        if (*entry.shortcut)
            action->setShortcut(QKeySequence(QString::fromLatin1(entry.shortcut)));
        SetHint(action, QString::fromUtf8(entry.hint));
        // A toolbar button's text, which screen readers read as its name.
        action->setIconText(CaptionName(action->text()));
        action->setCheckable(entry.checkable);
        action->setIcon(CommandIcon(entry));
        // The name is captured by value, so each action's lambda runs its own command.
        connect(action, &QAction::triggered, this, [this, name] { Triggered(name); });
        m_actions.insert(name, action);
        m_order.append(action);
    }
}

QAction* TCommands::Action(const QString& name) const
{
    return m_actions.value(name);
}

void TCommands::SetHandler(TCommandName name, THandler handler)
{
    m_handlers.insert(name.Text(), std::move(handler));
}

void TCommands::SetEnabling(TCommandName name, TEnabling enabling)
{
    m_enabling.insert(name.Text(), std::move(enabling));
}

bool TCommands::UpdateOne(const QString& name)
{
    QAction* action = m_actions.value(name);
    const auto rule = m_enabling.constFind(name);
    if (action && rule != m_enabling.constEnd()) {
        const bool enabled = (*rule)();
        if (action->isEnabled() != enabled)
            action->setEnabled(enabled);
    }
    // A command with no rule keeps its action's current state, and an unknown name counts as
    // disabled.
    return action && action->isEnabled();
}

bool TCommands::Enabled(const QString& name)
{
    bool enabled = false;
    // If the rule throws, enabled stays false.
    RunGuarded(m_dialogs, [&] { enabled = UpdateOne(name); });
    return enabled;
}

void TCommands::UpdateAll()
{
    for (auto it = m_enabling.constBegin(); it != m_enabling.constEnd(); ++it)
        UpdateOne(it.key());
}

void TCommands::Run(const QString& name)
{
    Execute(name, false);
}

void TCommands::Triggered(const QString& name)
{
    Execute(name, true);
}

void TCommands::Execute(const QString& name, bool checkToggled)
{
    RunGuarded(m_dialogs, [&] {
        QAction* action = m_actions.value(name);
        // Example: a checked command run by name while enabled compares true with false, so it is
        // unchecked before its handler runs. A menu choice of a disabled command compares false
        // with true, which undoes the toggle the menu made.
        const bool enabled = UpdateOne(name);
        // A checkable command toggles its check before its handler reads
        // it: a menu choice has toggled it already, a run by name does it
        // here. A command found disabled keeps the check it had.
        if (action && action->isCheckable() && enabled != checkToggled)
            action->setChecked(!action->isChecked());
        if (!enabled)
            return;
        const auto handler = m_handlers.constFind(name);
        // A command without a handler does nothing after its rule has run.
        if (handler != m_handlers.constEnd())
            (*handler)();
    });
}
