#include "cli/PdfCommand.h"

#include "cli/DocSubcommands.h"
#include "cli/MemoArguments.h"
#include "cli/OutputTarget.h"
#include "cli/UsageError.h"
#include "print/FontSubstitutes.h"
#include "print/KeywordCollator.h"
#include "print/PdfOutput.h"
#include "print/PrintLayout.h"
#include "store/Cp932Codec.h"
#include "store/Exceptions.h"
#include "store/MemoDocument.h"
#include "store/MemoFile.h"

#include <QFont>
#include <QFontInfo>
#include <QGuiApplication>
#include <QString>
#include <QStringList>

#include <charconv>
#include <filesystem>
#include <functional>
#include <optional>

namespace {

int NumberArgument(const std::string& name, const std::string& text, int low, int high)
{
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < low || value > high)
        throw UsageError(name + " には " + std::to_string(low) + " から " + std::to_string(high) +
                         " までの整数を指定してください: " + text);
    return value;
}

// FAMILY or FAMILY:POINTS; without it, the design font.
TPrintFont FontArgument(const std::optional<std::string>& text)
{
    TPrintFont font;
    if (!text)
        return font;
    const std::size_t colon = text->rfind(':');
    font.Name = text->substr(0, colon);
    if (colon != std::string::npos)
        font.Points = NumberArgument("--font のポイント数", text->substr(colon + 1), 1, 1000);
    if (font.Name.empty())
        throw UsageError("--font にはフォント名を指定してください");
    return font;
}

// The keyword list as a memo window opened on the memo shows it: sorted
// in the locale's order with letter case ignored, equal ones in their
// stored order.
std::vector<std::string> WindowKeywordOrder(std::vector<std::string> keywords)
{
    TKeywordCollator().Sort(keywords,
                            [](const std::string& cp932) { return QString::fromStdString(Cp932ToUtf8(cp932)); });
    return keywords;
}

TPrintMemo MemoToPrint(const TQuorvexDataAccessSystem& store, const std::string& titleUtf8)
{
    TPrintMemo memo;
    memo.Title = store.GetRowName(MemoLayout::Table, RequireMemo(store, titleUtf8));
    const MemoRecord record = ReadMemo(store, memo.Title);
    memo.Caption = titleUtf8;
    memo.Keywords = WindowKeywordOrder(record.Keywords);
    memo.Text = record.Text;
    memo.Stored = true;
    return memo;
}

// Qt's notes about its environment (no runtime folder, no display) are
// not the command's business; its errors still go to the error output.
void KeepQtErrorsOnly(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtCriticalMsg || type == QtFatalMsg)
        qt_message_output(type, context, message);
}

// Fonts need a GUI application; the offscreen platform needs no display.
class GuiSession {
public:
    GuiSession()
    {
        if (QCoreApplication::instance())
            return;
        m_previousHandler = qInstallMessageHandler(KeepQtErrorsOnly);
        m_app.emplace(m_argc, m_argv);
    }
    ~GuiSession()
    {
        if (m_app) {
            m_app.reset();
            qInstallMessageHandler(m_previousHandler);
        }
    }
    GuiSession(const GuiSession&) = delete;
    GuiSession& operator=(const GuiSession&) = delete;

private:
    int m_argc = 3;
    char m_name[12] = "vellora-doc";
    char m_option[10] = "-platform";
    char m_platform[10] = "offscreen";
    char* m_argv[4] = {m_name, m_option, m_platform, nullptr};
    QtMessageHandler m_previousHandler = nullptr;
    std::optional<QGuiApplication> m_app;
};

// The family text is drawn in when the font's own is missing, or none when
// it is there, itself or as the substitute of a design font.
std::optional<QString> FallbackFamily(const TPrintFont& font)
{
    RegisterJapaneseFontSubstitutes();
    const QString family = QString::fromStdString(font.Name);
    const QString drawn = QFontInfo(QFont(family)).family();
    const QStringList wanted = QStringList(family) + QFont::substitutes(family);
    if (wanted.contains(drawn, Qt::CaseInsensitive))
        return std::nullopt;
    return drawn;
}

void SayFallbackFont(const TPrintFont& font, CommandIo& io)
{
    if (const std::optional<QString> drawn = FallbackFamily(font))
        io.Message("フォント \"" + font.Name + "\" がないため、代わりに \"" + drawn->toStdString() + "\" で印刷します");
}

// The options of the catalogue or, with --memo, of one memo.
TPrintOptions OptionsArgument(const ArgumentList& args, bool oneMemo)
{
    const std::optional<std::string> preview = args.Value("--preview");
    if (args.HasFlag("--info") && !oneMemo)
        throw UsageError("--info は --memo と共に指定してください");
    if (preview && oneMemo)
        throw UsageError("--preview と --memo は同時に指定できません");
    TPrintOptions options;
    options.GeneralFont = FontArgument(args.Value("--font"));
    if (preview) {
        options.IncludeTextPreview = true;
        options.MaxLength = NumberArgument("--preview", *preview, 0, 1000);
    }
    if (oneMemo)
        options.Subject = TPrintSubject::Memo;
    options.IncludeMemoInfo = args.HasFlag("--info");
    return options;
}

}  // namespace

void PdfCommand(const ArgumentList& args, CommandIo& io)
{
    const std::string& fileName = args.Positional(0);
    const TOutputTarget target(args.Positional(1), io.out);
    if (target.IsFile())
        CheckOutputIsNotDocument(fileName, target.Path());
    const std::optional<std::string> memoTitle = args.Value("--memo");
    TPrintOptions options = OptionsArgument(args, memoTitle.has_value());

    TMemoFile document;
    document.Open(fileName);
    const TQuorvexDataAccessSystem& store = document.Store();
    std::function<void(TPrintCanvas&)> print;
    TPrintMemo memo;
    if (memoTitle) {
        memo = MemoToPrint(store, *memoTitle);
        print = [&](TPrintCanvas& canvas) { PrintMemo(canvas, options, store, memo); };
    } else {
        const std::string header = std::filesystem::absolute(fileName).lexically_normal().string();
        print = [&, header](TPrintCanvas& canvas) { PrintCatalogue(canvas, options, store, header); };
    }
    const GuiSession session;
    SayFallbackFont(options.GeneralFont, io);
    // The pages stream into the target as they are drawn: a file is
    // replaced only when the job is whole.
    target.Write([&](TFileSink& sink) { PrintPdf(sink, TPdfJob{}, print); });
}
