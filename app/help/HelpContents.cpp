/*
 * Reads the table of contents of a help sitemap with regular expressions, scanning only the ul,
 * object and param tags and skipping all other markup and text. Each tag goes to TContentsReader,
 * which keeps a stack of the lists being filled. A sitemap object becomes a topic, its name and
 * local params fill it, and the topic is added to the innermost open list when the object closes.
 */
#include "app/help/HelpContents.h"

#include <QRegularExpression>

namespace {

// The value of one attribute of a tag's attribute text, quoted or not.
QString Attribute(const QString& attributes, const QString& name)
{
    static const QRegularExpression pattern(
        QStringLiteral(R"re((\w+)\s*=\s*(?:"([^"]*)"|'([^']*)'|([^\s>]+)))re"));
    for (auto it = pattern.globalMatch(attributes); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        // The first attribute with a matching name wins, compared without regard to case.
        if (match.captured(1).compare(name, Qt::CaseInsensitive) == 0)
            return match.captured(2) + match.captured(3) + match.captured(4);
    }
    return {};
}

QString DecodeEntities(QString text)
{
    return text.replace(QStringLiteral("&lt;"), QStringLiteral("<"))
        .replace(QStringLiteral("&gt;"), QStringLiteral(">"))
        .replace(QStringLiteral("&quot;"), QStringLiteral("\""))
        .replace(QStringLiteral("&#39;"), QStringLiteral("'"))
        .replace(QStringLiteral("&amp;"), QStringLiteral("&"));
}

// Walks the tags, keeping the list that new topics go into: a list opened
// after a topic holds that topic's children.
class TContentsReader {
public:
    void Tag(const QString& name, bool closing, const QString& attributes)
    {
        if (name == u"ul")
            closing ? CloseList() : OpenList();
        else if (name == u"object")
            closing ? EndTopic() : BeginTopic(attributes);
        else if (name == u"param" && m_inTopic)
            Param(attributes);
    }

    std::vector<THelpTopic> Take() { return std::move(m_root); }

private:
    void OpenList()
    {
        std::vector<THelpTopic>* current = m_lists.empty() ? &m_root : m_lists.back();
        // A list opened right after a topic goes into that topic's children. When the current list
        // has no topic yet, its own pointer is pushed again, so "<ul><ul>" at the start leaves
        // both entries pointing at m_root.
        m_lists.push_back(current->empty() ? current : &current->back().Children);
    }

    void CloseList()
    {
        // Surplus closing list tags are ignored.
        if (!m_lists.empty())
            m_lists.pop_back();
    }

    void BeginTopic(const QString& attributes)
    {
        // Only objects of type text/sitemap become topics; the params of any other object are
        // skipped.
        m_inTopic = Attribute(attributes, QStringLiteral("type")).compare(u"text/sitemap", Qt::CaseInsensitive) == 0;
        m_topic = THelpTopic();
    }

    void Param(const QString& attributes)
    {
        const QString name = Attribute(attributes, QStringLiteral("name")).toLower();
        const QString value = DecodeEntities(Attribute(attributes, QStringLiteral("value")));
        // Only the first Name and the first Local param of a topic count.
        if (name == u"name" && m_topic.Name.isEmpty())
            m_topic.Name = value;
        else if (name == u"local" && m_topic.Local.isEmpty())
            m_topic.Local = value;
    }

    void EndTopic()
    {
        // A closing object tag with no sitemap object open adds nothing.
        if (!m_inTopic)
            return;
        m_inTopic = false;
        (m_lists.empty() ? m_root : *m_lists.back()).push_back(std::move(m_topic));
    }

    std::vector<THelpTopic> m_root;
    // Only the innermost list grows while it is open, so the pointers to
    // the lists around it stay valid.
    std::vector<std::vector<THelpTopic>*> m_lists;
    THelpTopic m_topic;
    bool m_inTopic = false;
};

}  // namespace

std::vector<THelpTopic> ParseHelpContents(const QString& sitemap)
{
    // Capture 1 is the closing slash, capture 2 the tag name and capture 3 the attribute text up
    // to '>'. \b keeps a name such as "parameter" from matching "param".
    static const QRegularExpression tag(QStringLiteral(R"(<\s*(/?)\s*(ul|object|param)\b([^>]*)>)"),
                                        QRegularExpression::CaseInsensitiveOption);
    TContentsReader reader;
    for (auto it = tag.globalMatch(sitemap); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        // The name is lower-cased because the match ignores case, while Tag compares against
        // lower-case names.
        reader.Tag(match.captured(2).toLower(), !match.captured(1).isEmpty(), match.captured(3));
    }
    return reader.Take();
}
