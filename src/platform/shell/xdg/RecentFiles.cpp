#include "shell/xdg/RecentFiles.h"

#include "shell/host/Limits.h"
#include "shell/host/Paths.h"
#include "shell/xdg/BaseDirs.h"
#include "shell/xdg/FileUri.h"
#include "shell/xdg/NameChecks.h"
#include "shell/xdg/ParsedFile.h"

#include <QByteArray>
#include <QXmlStreamReader>
#include <algorithm>
#include <unordered_set>

namespace xdg {

namespace {

// A history can grow larger than the other files; beyond this it is not read at all.
constexpr std::size_t kMaxRecentFileBytes = 16u << 20;
// The reader takes the text a piece at a time, so that what it decodes stays small.
constexpr std::size_t kChunkBytes = 64u << 10;

// A bookmark element being read.
struct OpenBookmark {
    int depth;
    std::optional<std::string> path;
    std::string title;
    bool titleDone = false;
    bool isDirectory = false;
};

std::optional<RecentEntry> EntryOf(OpenBookmark& bookmark) {
    if (!bookmark.path)
        return std::nullopt;
    std::string name =
        IsValidName(bookmark.title) ? std::move(bookmark.title) : host::BaseName(*bookmark.path);
    return RecentEntry{std::move(*bookmark.path), std::move(name), bookmark.isDirectory};
}

// Reads the XML of a history one token at a time, feeding it in pieces.
class HistoryReader {
public:
    explicit HistoryReader(std::string_view text) : text_(text) {}

    std::vector<RecentEntry> read() {
        while (entries_.size() < host::kMaxItems) {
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
            bookmark_ = OpenBookmark{depth_, std::move(path), {}};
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
            std::optional<RecentEntry> entry = EntryOf(*bookmark_);
            if (entry && seen_.insert(entry->path).second)
                entries_.push_back(std::move(*entry));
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
    std::unordered_set<std::string> seen_;
};

} // namespace

std::vector<RecentEntry> ParseRecentFiles(std::string_view text) {
    return HistoryReader(text).read();
}

std::vector<RecentEntry> ReadRecentFiles(const Environment& env) {
    static ParsedFiles<std::vector<RecentEntry>> history(kMaxRecentFileBytes, kMaxRecentFileBytes);
    const std::optional<std::string> data = DataHome(env);
    if (!data)
        return {};
    return history.Read(host::JoinPath(*data, "recently-used.xbel"), {}, ParseRecentFiles);
}

std::vector<RecentEntry> KeepExisting(std::vector<RecentEntry> entries) {
    std::erase_if(entries, [](const RecentEntry& entry) { return !host::PathExists(entry.path); });
    return entries;
}

} // namespace xdg
