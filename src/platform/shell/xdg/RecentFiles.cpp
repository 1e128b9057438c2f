#include "shell/xdg/RecentFiles.h"

#include "shell/host/FileRead.h"
#include "shell/host/Limits.h"
#include "shell/host/Paths.h"
#include "shell/xdg/BaseDirs.h"
#include "shell/xdg/FileUri.h"
#include "shell/xdg/NameChecks.h"

#include <QByteArray>
#include <QXmlStreamReader>
#include <algorithm>
#include <chrono>
#include <unordered_set>

namespace shelltree {

namespace xdg {

namespace {

// A history can grow larger than the other files; beyond this it is not read at all.
constexpr std::size_t kMaxRecentFileBytes = 16u << 20;

// Days from 1970-01-01 to a date of the proleptic Gregorian calendar (a day past the month's last
// counts on into the next).
std::int64_t daysSinceEpoch(unsigned year, unsigned month, unsigned day) {
    const std::chrono::sys_days date = std::chrono::year(static_cast<int>(year)) /
                                       std::chrono::month(month) / std::chrono::day(day);
    return date.time_since_epoch().count();
}

// Reads count digits at the start of text, which it moves past them.
std::optional<unsigned> digits(std::string_view& text, std::size_t count) {
    if (text.size() < count)
        return std::nullopt;
    unsigned value = 0;
    for (std::size_t i = 0; i < count; ++i) {
        if (text[i] < '0' || text[i] > '9')
            return std::nullopt;
        value = value * 10 + static_cast<unsigned>(text[i] - '0');
    }
    text.remove_prefix(count);
    return value;
}

bool skip(std::string_view& text, char c) {
    if (text.empty() || text.front() != c)
        return false;
    text.remove_prefix(1);
    return true;
}

// An ISO 8601 time as bookmarks write it ("2024-05-01T12:34:56.789012Z", the fraction and the
// zone optional, "+02:00" for a zone), in microseconds since 1970; 0 for any other text.
std::int64_t microsecondsOf(std::string_view text) {
    const std::optional<unsigned> year = digits(text, 4);
    const bool dateSeparated = skip(text, '-');
    const std::optional<unsigned> month = digits(text, 2);
    const bool monthSeparated = skip(text, '-');
    const std::optional<unsigned> day = digits(text, 2);
    const bool timeSeparated = skip(text, 'T');
    const std::optional<unsigned> hour = digits(text, 2);
    const bool minuteSeparated = skip(text, ':');
    const std::optional<unsigned> minute = digits(text, 2);
    const bool secondSeparated = skip(text, ':');
    const std::optional<unsigned> second = digits(text, 2);
    if (!year || !month || !day || !hour || !minute || !second || !dateSeparated ||
        !monthSeparated || !timeSeparated || !minuteSeparated || !secondSeparated || *month < 1 ||
        *month > 12 || *day < 1 || *day > 31 || *hour > 23 || *minute > 59 || *second > 60)
        return 0;
    std::int64_t fraction = 0;
    if (skip(text, '.')) {
        std::int64_t scale = 100000;
        for (; !text.empty() && text.front() >= '0' && text.front() <= '9'; text.remove_prefix(1)) {
            fraction += (text.front() - '0') * scale;
            scale /= 10;
        }
    }
    std::int64_t offsetMinutes = 0;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        const std::int64_t sign = text.front() == '-' ? -1 : 1;
        text.remove_prefix(1);
        const std::optional<unsigned> hours = digits(text, 2);
        skip(text, ':');
        const std::optional<unsigned> minutes = digits(text, 2);
        if (!hours || !minutes)
            return 0;
        offsetMinutes = sign * (*hours * 60 + *minutes);
    } else {
        skip(text, 'Z');
    }
    if (!text.empty())
        return 0;
    const std::int64_t minutes =
        (daysSinceEpoch(*year, *month, *day) * 24 + *hour) * 60 + *minute - offsetMinutes;
    return (minutes * 60 + *second) * 1000000 + fraction;
}

// The later of a bookmark's visit and modification.
std::int64_t timeOf(const QXmlStreamAttributes& attributes) {
    std::int64_t latest = 0;
    for (const char* name : {"visited", "modified"}) {
        const QByteArray text = attributes.value(QLatin1String(name)).toUtf8();
        latest = std::max(latest, microsecondsOf(std::string_view(
                                      text.data(), static_cast<std::size_t>(text.size()))));
    }
    return latest;
}
// The reader takes the text a piece at a time, so that what it decodes stays small.
constexpr std::size_t kChunkBytes = 64u << 10;

// A bookmark element being read.
struct OpenBookmark {
    int depth;
    std::optional<std::string> path;
    std::int64_t time;
    std::string title;
    bool titleDone = false;
    bool isDirectory = false;
};

std::optional<RecentEntry> EntryOf(OpenBookmark& bookmark) {
    if (!bookmark.path)
        return std::nullopt;
    std::string name =
        IsValidName(bookmark.title) ? std::move(bookmark.title) : host::BaseName(*bookmark.path);
    return RecentEntry{std::move(*bookmark.path), std::move(name), bookmark.isDirectory,
                       bookmark.time};
}

// Reads the XML of a history one token at a time, feeding it in pieces.
class HistoryReader {
public:
    explicit HistoryReader(std::string_view text) : text_(text) {}

    std::vector<RecentEntry> read() {
        while (true) {
            const QXmlStreamReader::TokenType token = xml_.readNext();
            if (xml_.hasError()) {
                if (xml_.error() == QXmlStreamReader::PrematureEndOfDocumentError && feed())
                    continue;
                break;
            }
            if (token == QXmlStreamReader::EndDocument ||
                (token == QXmlStreamReader::StartElement && !start()))
                break;
            if (token == QXmlStreamReader::EndElement)
                end();
            else if (token == QXmlStreamReader::Characters)
                characters();
        }
        return std::move(entries_);
    }

private:
    bool feed() {
        if (fed_ == text_.size())
            return false;
        const std::size_t size = std::min(kChunkBytes, text_.size() - fed_);
        xml_.addData(QByteArray(text_.data() + fed_, static_cast<qsizetype>(size)));
        fed_ += size;
        return true;
    }

    // False when reading must stop: a document that is no history, or nesting past the bound.
    bool start() {
        if (++depth_ > host::kMaxXmlDepth)
            return false;
        const QStringView name = xml_.name();
        if (depth_ == 1)
            return name == QLatin1String("xbel");
        // Bookmarks may sit in folders; one inside another is part of the outer one.
        if (!bookmark_ && name == QLatin1String("bookmark")) {
            const QByteArray href = xml_.attributes().value(QLatin1String("href")).toUtf8();
            std::optional<std::string> path = FilePathFromUri(
                std::string_view(href.data(), static_cast<std::size_t>(href.size())));
            // Spelt as the namespace spells paths, so that one file spelt two ways is one entry.
            if (path)
                path = host::NormalPath(*path);
            bookmark_ = OpenBookmark{depth_, std::move(path), timeOf(xml_.attributes()), {}};
        } else if (bookmark_ && name == QLatin1String("title") && depth_ == bookmark_->depth + 1 &&
                   !bookmark_->titleDone) {
            titleDepth_ = depth_;
        } else if (bookmark_ && name == QLatin1String("mime-type") &&
                   xml_.attributes().value(QLatin1String("type")) ==
                       QLatin1String("inode/directory")) {
            bookmark_->isDirectory = true;
        }
        return true;
    }

    void characters() {
        // Only the title's own text, and no more of it than a name can hold.
        if (bookmark_ && depth_ == titleDepth_ && bookmark_->title.size() <= host::kMaxNameBytes)
            bookmark_->title += xml_.text().toString().toStdString();
    }

    void end() {
        if (depth_ == titleDepth_) {
            titleDepth_ = 0;
            bookmark_->titleDone = true;
        }
        if (bookmark_ && depth_ == bookmark_->depth) {
            if (std::optional<RecentEntry> entry = EntryOf(*bookmark_)) {
                entries_.push_back(std::move(*entry));
                if (!seen_.insert(entries_.size() - 1).second)
                    entries_.pop_back();
            }
            bookmark_.reset();
        }
        --depth_;
    }

    const std::string_view text_;
    std::size_t fed_ = 0;
    QXmlStreamReader xml_;
    int depth_ = 0;
    int titleDepth_ = 0; // of the title being read; 0 for none
    std::optional<OpenBookmark> bookmark_;
    std::vector<RecentEntry> entries_;
    // The paths of the entries, as their indexes: a history may hold hundreds of thousands, and
    // none is held twice.
    struct PathOfEntry {
        const std::vector<RecentEntry>* entries;
        std::size_t operator()(std::size_t index) const {
            return std::hash<std::string>{}((*entries)[index].path);
        }
        bool operator()(std::size_t a, std::size_t b) const {
            return (*entries)[a].path == (*entries)[b].path;
        }
    };
    std::unordered_set<std::size_t, PathOfEntry, PathOfEntry> seen_{0, PathOfEntry{&entries_},
                                                                    PathOfEntry{&entries_}};
};

} // namespace

std::vector<RecentEntry> ParseRecentFiles(std::string_view text) {
    return HistoryReader(text).read();
}

std::optional<std::string> RecentFilesPath(const Environment& env) {
    const std::optional<std::string> data = DataHome(env);
    return data ? std::optional<std::string>(host::JoinPath(*data, "recently-used.xbel"))
                : std::nullopt;
}

std::vector<RecentEntry> ReadRecentFiles(const Environment& env) {
    const std::optional<std::string> path = RecentFilesPath(env);
    if (!path)
        return {};
    const std::optional<std::string> text = host::ReadRegularFile(*path, kMaxRecentFileBytes);
    return text ? ParseRecentFiles(*text) : std::vector<RecentEntry>();
}

std::vector<RecentEntry> KeepExisting(std::vector<RecentEntry> entries) {
    std::erase_if(entries, [](const RecentEntry& entry) { return !host::PathExists(entry.path); });
    return entries;
}

std::vector<std::size_t> NewestIndexes(const std::vector<std::int64_t>& times, std::size_t count) {
    std::vector<std::size_t> indexes(times.size());
    for (std::size_t i = 0; i < indexes.size(); ++i)
        indexes[i] = i;
    if (indexes.size() > count) {
        const auto newer = [&](std::size_t a, std::size_t b) {
            return times[a] != times[b] ? times[a] > times[b] : a > b;
        };
        std::nth_element(indexes.begin(), indexes.begin() + static_cast<std::ptrdiff_t>(count),
                         indexes.end(), newer);
        indexes.resize(count);
        std::sort(indexes.begin(), indexes.end());
    }
    return indexes;
}

} // namespace xdg

} // namespace shelltree
