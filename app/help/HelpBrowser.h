#pragma once
// The page pane of the help window: shows the pages of a help archive,
// loading them, their style sheets and images from the archive itself
// (URLs of the scheme "chm", whose path is the name in the archive) and
// from nowhere else; the pages' style gets the colour scheme's colours. A
// link out of the archive opens in the desktop's browser only for http,
// https and mailto, and only after the user said yes to the address shown;
// any other link is not followed.

#include <QTextBrowser>
#include <functional>
#include <memory>

class TChmArchive;

class THelpBrowser : public QTextBrowser {
    Q_OBJECT
public:
    explicit THelpBrowser(QWidget* parent = nullptr);

    // The page or file of the archive named relative to its root ("a/b.htm").
    static QUrl ArchiveUrl(const QString& name);

    void SetArchive(std::shared_ptr<const TChmArchive> archive);
    // Asks whether to open an address outside the help file; by default a
    // question box showing it. Tests put their own.
    using TConfirmLink = std::function<bool(const QUrl& url)>;
    void SetConfirmLink(TConfirmLink confirm) { m_confirmLink = std::move(confirm); }
    // Opens the address in the desktop's browser; tests put their own.
    using TOpenLink = std::function<void(const QUrl& url)>;
    void SetOpenLink(TOpenLink open) { m_openLink = std::move(open); }
    // Drops the archive and shows message as the page.
    void ShowMessage(const QString& message);

protected:
    QVariant loadResource(int type, const QUrl& name) override;
    void changeEvent(QEvent* event) override;

private:
    void FollowLink(const QUrl& link);
    QVariant LoadFromArchive(int type, const QUrl& url) const;

    bool AskToOpen(const QUrl& url);

    std::shared_ptr<const TChmArchive> m_archive;
    TConfirmLink m_confirmLink;
    TOpenLink m_openLink;
};
