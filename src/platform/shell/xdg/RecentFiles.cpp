#include "shell/xdg/RecentFiles.h"

#include "shell/xdg/BaseDirs.h"
#include "shell/xdg/FileRead.h"
#include "shell/xdg/FileUri.h"
#include "shell/xdg/Limits.h"
#include "shell/xdg/NameChecks.h"
#include "shell/xdg/Paths.h"

#include <QByteArray>
#include <QXmlStreamReader>
#include <algorithm>
#include <climits>
#include <unordered_set>

namespace xdg {

namespace {

// A history can grow larger than the other files; beyond this it is not read at all.
constexpr std::size_t kMaxRecentFileBytes = 16u << 20;

std::optional<RecentEntry> EntryOfBookmark(QXmlStreamReader& xml) {
    const QByteArray href = xml.attributes().value(QLatin1String("href")).toUtf8();
    std::optional<std::string> path = FilePathFromUri(std::string_view(href.data(), href.size()));
    std::string title;
    while (xml.readNextStartElement()) {
        if (xml.name() == QLatin1String("title") && title.empty())
            title = xml.readElementText(QXmlStreamReader::SkipChildElements).toStdString();
        else
            xml.skipCurrentElement();
    }
    if (xml.hasError() || !path)
        return std::nullopt;
    std::string name = IsValidName(title) ? std::move(title) : BaseName(*path);
    return RecentEntry{std::move(*path), std::move(name)};
}

} // namespace

std::vector<RecentEntry> ParseRecentFiles(std::string_view text) {
    std::vector<RecentEntry> entries;
    std::unordered_set<std::string> seen;
    // Qt sizes are int; the file cap keeps real input far below that.
    if (text.size() > static_cast<std::size_t>(INT_MAX))
        return entries;
    QXmlStreamReader xml(QByteArray::fromRawData(text.data(), static_cast<int>(text.size())));
    if (!xml.readNextStartElement() || xml.name() != QLatin1String("xbel"))
        return entries;
    // Bookmarks may sit in folders; any bookmark element in the tree counts.
    while (entries.size() < kMaxItems && !xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement() || xml.name() != QLatin1String("bookmark"))
            continue;
        std::optional<RecentEntry> entry = EntryOfBookmark(xml);
        if (entry && seen.insert(entry->path).second)
            entries.push_back(std::move(*entry));
    }
    return entries;
}

std::vector<RecentEntry> ReadRecentFiles(const Environment& env) {
    const std::optional<std::string> data = DataHome(env);
    if (!data)
        return {};
    const std::optional<std::string> text =
        ReadRegularFile(JoinPath(*data, "recently-used.xbel"), kMaxRecentFileBytes);
    return text ? ParseRecentFiles(*text) : std::vector<RecentEntry>();
}

std::vector<RecentEntry> KeepExisting(std::vector<RecentEntry> entries) {
    std::erase_if(entries, [](const RecentEntry& entry) { return !PathExists(entry.path); });
    return entries;
}

} // namespace xdg
