/*
 * Each Expect* call builds a TStep through Step and appends it to the m_steps queue. Each
 * overridden dialog method hands its kind, caption and text to Next, which pops the front step and
 * checks it against them. On a mismatch or an empty queue, Next gives nothing, and the method
 * falls back to a declining answer so the program under test keeps running. The m_last* fields
 * record what the latest dialog was called with, so tests can inspect titles, filters, icons and
 * fonts afterwards. The destructor reports scripted steps that were never reached and error
 * messages no test took.
 */
#include "tests/app/ScriptedDialogs.h"

#include <gtest/gtest.h>

namespace {
// The names follow the order of TKind's enumerators, so the enumerator cast to int indexes this
// table directly.
const char* KindName(int kind)
{
    static const char* const names[] = {"message box", "input box", "input query", "open dialog", "save dialog",
                                        "font dialog", "printer setup"};
    return names[kind];
}
}  // namespace

TScriptedDialogs::~TScriptedDialogs()
{
    // Steps left over and errors never taken by TakeErrors become test failures when the fixture
    // is torn down.
    VerifyDone();
    for (const QString& error : m_errors)
        ADD_FAILURE() << "error message not checked: " << error.toStdString();
}

void TScriptedDialogs::VerifyDone()
{
    for (const TStep& step : m_steps)
        ADD_FAILURE() << "expected " << KindName(static_cast<int>(step.kind)) << " not shown: "
                      << step.text.toStdString();
    // The queue is emptied once its steps are reported, so the destructor's own call to VerifyDone
    // does not report them a second time.
    m_steps.clear();
}

QStringList TScriptedDialogs::TakeErrors()
{
    // std::exchange hands back the collected messages and leaves the list empty, so the destructor
    // does not report messages a test has already taken.
    return std::exchange(m_errors, {});
}

TScriptedDialogs::TStep TScriptedDialogs::Step(TKind kind, const QString& caption, const QString& text)
{
    TStep step;
    step.kind = kind;
    step.caption = caption;
    step.text = text;
    return step;
}

void TScriptedDialogs::ExpectMessage(const QString& text, TMsgButton answer, const QString& caption)
{
    TStep step = Step(TKind::Message, caption, text);
    step.button = answer;
    m_steps.push_back(step);
}

void TScriptedDialogs::ExpectInputBox(const QString& caption, const QString& prompt, const QString& answer)
{
    TStep step = Step(TKind::InputBox, caption, prompt);
    step.answers = {answer};
    m_steps.push_back(step);
}

void TScriptedDialogs::ExpectInputQuery(const QString& caption, const QString& prompt, bool accept,
                                        const QString& text)
{
    TStep step = Step(TKind::InputQuery, caption, prompt);
    step.accept = accept;
    step.answers = {text};
    m_steps.push_back(step);
}

void TScriptedDialogs::ExpectOpen(const QStringList& files)
{
    TStep step = Step(TKind::Open, {}, {});
    // An empty file list scripts a cancelled dialog: accept stays false, and OpenFiles then
    // returns an empty list.
    step.accept = !files.isEmpty();
    step.answers = files;
    m_steps.push_back(step);
}

void TScriptedDialogs::ExpectSave(const QString& path)
{
    TStep step = Step(TKind::Save, {}, {});
    // An empty path scripts a cancel, so SaveFile returns an empty QString.
    step.accept = !path.isEmpty();
    step.answers = {path};
    m_steps.push_back(step);
}

void TScriptedDialogs::ExpectFont(std::optional<QFont> choice, std::optional<QColor> color)
{
    TStep step = Step(TKind::Font, {}, {});
    // Without a font, ChooseFont returns false as a cancelled dialog would.
    step.font = std::move(choice);
    step.color = std::move(color);
    m_steps.push_back(step);
}

void TScriptedDialogs::ExpectPrinterSetup(std::function<bool(QPrinter&)> choose)
{
    TStep step = Step(TKind::Printer, {}, {});
    step.printer = std::move(choose);
    m_steps.push_back(step);
}

std::optional<TScriptedDialogs::TStep> TScriptedDialogs::Next(TKind kind, const QString& caption,
                                                              const QString& text)
{
    if (m_steps.empty()) {
        ADD_FAILURE() << "unexpected " << KindName(static_cast<int>(kind)) << ": " << caption.toStdString() << " / "
                      << text.toStdString();
        return std::nullopt;
    }
    TStep step = m_steps.front();
    // The step is popped before it is compared, so a mismatch uses it up, and the next question is
    // matched against the following step.
    m_steps.pop_front();
    // File, font and printer dialogs are matched by kind alone. Tests check their titles through
    // LastFileRequest instead.
    const bool checkTexts = kind != TKind::Open && kind != TKind::Save && kind != TKind::Font && kind != TKind::Printer;
    if (step.kind != kind || (checkTexts && (step.caption != caption || step.text != text))) {
        ADD_FAILURE() << "expected " << KindName(static_cast<int>(step.kind)) << " \"" << step.caption.toStdString()
                      << "\" / \"" << step.text.toStdString() << "\", got " << KindName(static_cast<int>(kind))
                      << " \"" << caption.toStdString() << "\" / \"" << text.toStdString() << "\"";
        return std::nullopt;
    }
    return step;
}

TMsgButton TScriptedDialogs::MessageBox(const QString& caption, const QString& text, TMsgIcon icon,
                                        TMsgButtons buttons)
{
    // The buttons and icon are recorded before matching, so LastIcon reflects even an unexpected
    // box.
    m_lastButtons = buttons;
    m_lastIcon = icon;
    const auto step = Next(TKind::Message, caption, text);
    if (!step)
        return buttons.testFlag(TMsgButton::Cancel) ? TMsgButton::Cancel : TMsgButton::Ok;
    EXPECT_TRUE(buttons.testFlag(step->button)) << "the answer is not one of the buttons: " << text.toStdString();
    return step->button;
}

QString TScriptedDialogs::InputBox(const QString& caption, const QString& prompt, const QString& defaultText)
{
    const auto step = Next(TKind::InputBox, caption, prompt);
    // An unmatched prompt returns the caller's default text unchanged.
    return step ? step->answers.value(0) : defaultText;
}

bool TScriptedDialogs::InputQuery(const QString& caption, const QString& prompt, QString& text)
{
    const auto step = Next(TKind::InputQuery, caption, prompt);
    // A declined or unmatched query leaves `text` untouched.
    if (!step || !step->accept)
        return false;
    text = step->answers.value(0);
    return true;
}

QStringList TScriptedDialogs::OpenFiles(const TFileDialogRequest& request)
{
    m_lastFileRequest = request;
    const auto step = Next(TKind::Open, request.title, {});
    return step && step->accept ? step->answers : QStringList();
}

QString TScriptedDialogs::SaveFile(const TFileDialogRequest& request)
{
    m_lastFileRequest = request;
    const auto step = Next(TKind::Save, request.title, {});
    return step && step->accept ? step->answers.value(0) : QString();
}

bool TScriptedDialogs::ChooseFont(QFont& font, QColor& color)
{
    // The font and colour the dialog starts from are kept for LastFont and LastColor, whatever the
    // step says.
    m_lastFont = font;
    m_lastColor = color;
    const auto step = Next(TKind::Font, {}, {});
    if (!step || !step->font)
        return false;
    font = *step->font;
    // The caller's colour is replaced only when the step scripts one.
    if (step->color)
        color = *step->color;
    return true;
}

bool TScriptedDialogs::PrinterSetup(QPrinter& printer)
{
    const auto step = Next(TKind::Printer, {}, {});
    // A step with no callback counts as a cancelled setup.
    return step && step->printer && step->printer(printer);
}

void TScriptedDialogs::ShowError(const QString& message)
{
    // Errors never fail by themselves. They are queued, and the WhileErrorShown work runs
    // synchronously inside ShowError, before the program continues.
    m_errors << message;
    if (m_whileErrorShown)
        m_whileErrorShown();
}
