#include "app/help/HelpBrowser.h"

#include "app/help/ChmArchive.h"
#include "store/Cp932Codec.h"

#include <QDesktopServices>
#include <QEvent>
#include <QMessageBox>
#include <QTextDocument>

namespace {

const QString ArchiveScheme = QStringLiteral("chm");

QString MessagePage(const QString& message)
{
    return QStringLiteral("<p>%1</p>").arg(message.toHtmlEscaped());
}

// After the help file's own style: the colour scheme's colours for the text
// and the table headers, so that a dark scheme reads as well as a light one.
QString SchemeStyle(const QPalette& palette)
{
    return QStringLiteral("\nbody { color: %1; }\nth { background-color: %2; color: %3; }\n")
        .arg(palette.color(QPalette::Text).name(), palette.color(QPalette::Button).name(),
             palette.color(QPalette::ButtonText).name());
}

}  // namespace

THelpBrowser::THelpBrowser(QWidget* parent) : QTextBrowser(parent)
{
    // Links within the archive are followed here, others go to the desktop.
    setOpenLinks(false);
    connect(this, &QTextBrowser::anchorClicked, this, &THelpBrowser::FollowLink);
}

QUrl THelpBrowser::ArchiveUrl(const QString& name)
{
    return QUrl(ArchiveScheme + QStringLiteral(":/")).resolved(QUrl(name));
}

void THelpBrowser::changeEvent(QEvent* event)
{
    QTextBrowser::changeEvent(event);
    // The page is styled again in the new colours.
    if (event->type() == QEvent::PaletteChange && m_archive && !source().isEmpty())
        reload();
}

void THelpBrowser::SetArchive(std::shared_ptr<const TChmArchive> archive)
{
    m_archive = std::move(archive);
}

void THelpBrowser::ShowMessage(const QString& message)
{
    m_archive.reset();
    setHtml(MessagePage(message));
}

void THelpBrowser::FollowLink(const QUrl& link)
{
    const QUrl url = source().resolved(link);
    if (url.scheme() == ArchiveScheme) {
        setSource(url);
        return;
    }
    static const QStringList browsable = {QStringLiteral("http"), QStringLiteral("https"), QStringLiteral("mailto")};
    if (!browsable.contains(url.scheme().toLower()) || !AskToOpen(url))
        return;
    if (m_openLink)
        m_openLink(url);
    else
        QDesktopServices::openUrl(url);
}

bool THelpBrowser::AskToOpen(const QUrl& url)
{
    if (m_confirmLink)
        return m_confirmLink(url);
    QMessageBox box(QMessageBox::Question, QStringLiteral("Vellora"),
                    QStringLiteral("次のアドレスをブラウザーで開きますか？\n\n") + url.toDisplayString(),
                    QMessageBox::Yes | QMessageBox::No, this);
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

// Called by the toolkit: an error becomes a message page, never an exception.
QVariant THelpBrowser::loadResource(int type, const QUrl& name)
{
    const QUrl url = source().resolved(name);
    // An empty answer, not none: with none the document itself would read
    // a local file named by the page.
    if (url.scheme() != ArchiveScheme || !m_archive)
        return QVariant(QByteArray());
    try {
        return LoadFromArchive(type, url);
    } catch (const std::exception& error) {
        return type == QTextDocument::HtmlResource ? QVariant(MessagePage(QString::fromUtf8(error.what()))) : QVariant();
    }
}

// Pages and style sheets are text in the archive's code page, 932 for the
// Japanese help file; images go to the toolkit as bytes.
QVariant THelpBrowser::LoadFromArchive(int type, const QUrl& url) const
{
    const std::optional<std::string> bytes = m_archive->Read(url.path(QUrl::FullyDecoded).toStdString());
    if (!bytes) {
        if (type == QTextDocument::HtmlResource)
            return MessagePage(QStringLiteral("ページ「%1」はヘルプファイルにありません。").arg(url.path(QUrl::FullyDecoded)));
        return {};
    }
    if (type == QTextDocument::StyleSheetResource)
        return QString::fromStdString(Cp932ToUtf8(*bytes)) + SchemeStyle(palette());
    if (type == QTextDocument::HtmlResource)
        return QString::fromStdString(Cp932ToUtf8(*bytes));
    return QByteArray::fromStdString(*bytes);
}
