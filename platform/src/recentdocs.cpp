// The recently-used list: our bookmark element is cut out of the file's text and a fresh one put
// before the closing tag, so the rest of the file stays exactly as other programs wrote it.
#include "platform/recentdocs.h"

#include "platform/atomicfile.h"

#include <QtCore/QDateTime>
#include <QtCore/QDir>
#include <QtCore/QUrl>
#include <QtCore/QXmlStreamReader>

#include <cstdlib>
#include <filesystem>

namespace platform {

namespace {

constexpr std::size_t kMaxListBytes = 32u * 1024u * 1024u;

const char* const kEmptyList =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<xbel version=\"1.0\"\n"
    "      xmlns:bookmark=\"http://www.freedesktop.org/standards/desktop-bookmarks\"\n"
    "      xmlns:mime=\"http://www.freedesktop.org/standards/shared-mime-info\"\n"
    ">\n"
    "</xbel>\n";

QString Escape(const std::string& text)
{
    return QString::fromUtf8(text.c_str()).toHtmlEscaped().replace(QLatin1Char('\''), QLatin1String("&apos;"));
}

// Where our earlier element is and where the list closes, in characters of the text.
struct ListShape
{
    qint64 oldStart = -1;
    qint64 oldEnd = -1;
    int oldCount = 0;
    qint64 closeTag = -1;
};

bool ReadShape(const QString& text, const QString& href, const QString& appName, ListShape& shape, std::string* error)
{
    QXmlStreamReader reader(text);
    int depth = 0;
    // Where the tag just read begins: '<' cannot occur inside a tag, so it is the last one
    // before the reader's position.
    const auto tagStart = [&text, &reader] { return text.lastIndexOf(QLatin1Char('<'), reader.characterOffset() - 1); };
    bool inOurs = false;
    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        if (token == QXmlStreamReader::StartElement) {
            ++depth;
            if (depth == 1 && reader.name() != QLatin1String("xbel"))
                break;
            if (depth == 2 && reader.name() == QLatin1String("bookmark") &&
                reader.attributes().value(QLatin1String("href")) == href) {
                inOurs = true;
                shape.oldStart = tagStart();
            }
            if (inOurs && reader.name() == QLatin1String("application") &&
                reader.attributes().value(QLatin1String("name")) == appName)
                shape.oldCount = reader.attributes().value(QLatin1String("count")).toInt();
        } else if (token == QXmlStreamReader::EndElement) {
            if (depth == 2 && inOurs) {
                shape.oldEnd = reader.characterOffset();
                inOurs = false;
            }
            if (depth == 1)
                shape.closeTag = tagStart();
            --depth;
        }
    }
    if (reader.hasError() || shape.closeTag < 0) {
        if (error)
            *error = "the recently-used list is not a bookmark file: " +
                     (reader.hasError() ? reader.errorString().toStdString() : std::string("no list element"));
        return false;
    }
    return true;
}

QString Element(const RecentlyUsedEntry& entry, const QString& href, int count)
{
    const QString now = QDateTime::currentDateTimeUtc().toString(Qt::ISODate);
    const QString mime = Escape(entry.mimeType.empty() ? std::string("application/octet-stream") : entry.mimeType);
    return QStringLiteral(
               "  <bookmark href=\"%1\" added=\"%2\" modified=\"%2\" visited=\"%2\">\n"
               "    <title>%3</title>\n"
               "    <info>\n"
               "      <metadata owner=\"http://freedesktop.org\">\n"
               "        <mime:mime-type type=\"%4\"/>\n"
               "        <bookmark:applications>\n"
               "          <bookmark:application name=\"%5\" exec=\"%6\" modified=\"%2\" count=\"%7\"/>\n"
               "        </bookmark:applications>\n"
               "      </metadata>\n"
               "    </info>\n"
               "  </bookmark>\n")
        .arg(href.toHtmlEscaped(), now, Escape(entry.title), mime, Escape(entry.appName), Escape(entry.exec))
        .arg(count);
}

} // namespace

std::string RecentlyUsedListPath()
{
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    if (dataHome && *dataHome == '/')
        return (std::filesystem::path(dataHome) / "recently-used.xbel").string();
    const char* home = std::getenv("HOME");
    return (std::filesystem::path(home ? home : "/tmp") / ".local/share/recently-used.xbel").string();
}

bool AddRecentlyUsed(const RecentlyUsedEntry& entry, std::string* error)
{
    if (entry.path.empty() || entry.path.front() != '/') {
        if (error)
            *error = "a recently used file needs an absolute path";
        return false;
    }
    const std::string listPath = RecentlyUsedListPath();
    std::string bytes = kEmptyList;
    std::error_code ec;
    if (std::filesystem::exists(listPath, ec)) {
        if (std::filesystem::file_size(listPath, ec) > kMaxListBytes || ec) {
            if (error)
                *error = "the recently-used list is too large to read";
            return false;
        }
        const auto existing = ReadWholeFile(listPath, error);
        if (!existing)
            return false;
        // An empty list counts as a new one.
        if (existing->find_first_not_of(" \t\r\n") != std::string::npos)
            bytes = *existing;
    }
    QString text = QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
    const QString href = QUrl::fromLocalFile(QString::fromUtf8(entry.path.c_str())).toString(QUrl::FullyEncoded);
    ListShape shape;
    if (!ReadShape(text, href, QString::fromUtf8(entry.appName.c_str()), shape, error))
        return false;

    text.insert(shape.closeTag, Element(entry, href, shape.oldCount + 1));
    if (shape.oldStart >= 0 && shape.oldEnd > shape.oldStart) {
        // The old element and the line break after it go.
        qint64 end = shape.oldEnd;
        if (end < text.size() && text[end] == QLatin1Char('\n'))
            ++end;
        qint64 start = shape.oldStart;
        while (start > 0 && text[start - 1] == QLatin1Char(' '))
            --start;
        text.remove(start, end - start);
    }
    std::filesystem::create_directories(std::filesystem::path(listPath).parent_path(), ec);
    const QByteArray out = text.toUtf8();
    return WriteFileAtomically(listPath, std::string_view(out.constData(), static_cast<std::size_t>(out.size())), error);
}

} // namespace platform
