#include "LayoutCheck.h"

#include <QColor>
#include <QRect>

#include <algorithm>
#include <cstdlib>
#include <map>

namespace shelltree {

namespace demotest {

namespace {

// The stored geometry, in client coordinates of the 703x503 client area.
constexpr QSize Client(703, 503);
constexpr int PanelHeight = 25; // DirectoryLabel, across the top
constexpr int TreeWidth = 317;  // ShellTree1, left; the right-hand panel takes the rest
// Regions that only background shows: the tree below its rows, the right-hand panel below the
// options, the path panel while its caption is empty.
constexpr QRect EmptyTree(8, 300, TreeWidth - 16, 190);
constexpr QRect EmptyRightPanel(TreeWidth + 8, 25 + 336 + 97 + 4, 703 - TreeWidth - 16, 36);
constexpr QRect EmptyPathPanel(4, 3, 695, PanelHeight - 6);
// Inside the edits, right of any text they hold.
constexpr QRect DirectoryEdit(317 + 24 + 8, 25 + 16 + 5, 305 - 16, 11);
constexpr QRect RootDirEdit(317 + 8 + 20 + 160, 25 + 56 + 20 + 5, 329 - 176, 11);
// The buttons, with their captions.
constexpr QRect SetRootDirButton(317 + 8 + 250, 25 + 56 + 52, 75, 25);
constexpr QRect QuitButton(317 + 302, 25 + 336, 75, 25);
// Where the icons of the desktop's children are: right of their expand buttons, left of their
// names, below the root's row.
constexpr QRect ChildIcons(40, PanelHeight + 20, 22, 120);

bool Near(QRgb a, QRgb b) {
    return std::abs(qRed(a) - qRed(b)) <= 8 && std::abs(qGreen(a) - qGreen(b)) <= 8 &&
           std::abs(qBlue(a) - qBlue(b)) <= 8;
}

// The colour most pixels of the region have.
QRgb Commonest(const QImage& image, const QRect& region) {
    std::map<QRgb, int> counts;
    for (int y = region.top(); y <= region.bottom(); ++y)
        for (int x = region.left(); x <= region.right(); ++x)
            ++counts[image.pixel(x, y) | 0xff000000u];
    return std::max_element(counts.begin(), counts.end(),
                            [](const auto& a, const auto& b) { return a.second < b.second; })
        ->first;
}

// The share of the region's pixels near the colour.
double ShareOf(const QImage& image, const QRect& region, QRgb colour) {
    int near = 0;
    for (int y = region.top(); y <= region.bottom(); ++y)
        for (int x = region.left(); x <= region.right(); ++x)
            near += Near(image.pixel(x, y), colour);
    return double(near) / (region.width() * region.height());
}

bool Uniform(const QImage& image, const QRect& region, QRgb colour) {
    return ShareOf(image, region, colour) >= 0.98;
}

// The runs of rows in the region that hold something other than the background, each at least
// minPixels strong: the icons of a column of tree rows.
int DrawnBlobs(const QImage& image, const QRect& region, QRgb background, int minPixels) {
    int blobs = 0, pixels = 0;
    for (int y = region.top(); y <= region.bottom() + 1; ++y) {
        int drawn = 0;
        if (y <= region.bottom())
            for (int x = region.left(); x <= region.right(); ++x)
                drawn += !Near(image.pixel(x, y), background);
        if (drawn > 0) {
            pixels += drawn;
            continue;
        }
        blobs += pixels >= minPixels;
        pixels = 0;
    }
    return blobs;
}

} // namespace

std::vector<std::string> LayoutProblems(const QImage& client) {
    if (client.size() != Client)
        return {"the picture is " + std::to_string(client.width()) + "x" +
                std::to_string(client.height()) + ", not the stored client area of 703x503"};
    std::vector<std::string> problems;
    auto expect = [&](bool ok, const char* problem) {
        if (!ok)
            problems.emplace_back(problem);
    };
    const QImage image = client.convertToFormat(QImage::Format_RGB32);
    const QRgb base = Commonest(image, EmptyTree);
    const QRgb face = Commonest(image, EmptyRightPanel);

    expect(Uniform(image, EmptyTree, base), "the tree's empty part is not plain");
    expect(QColor(base).lightness() >= 200, "the tree is not light like an edit");
    expect(!Near(base, face), "the tree and the right-hand panel have one colour");
    expect(Uniform(image, EmptyRightPanel, face), "the right-hand panel's empty part is not plain");
    expect(Uniform(image, EmptyPathPanel, face), "the path panel is not plain panel colour");
    // The tree ends where the right-hand panel begins.
    expect(Uniform(image, QRect(TreeWidth - 8, 300, 4, 190), base), "the tree ends too early");
    expect(Uniform(image, QRect(TreeWidth + 2, 300, 4, 190), face), "the tree reaches too far");
    expect(Uniform(image, DirectoryEdit, base), "the Directory edit is not where it is stored");
    expect(Uniform(image, RootDirEdit, base), "the RootDir edit is not where it is stored");
    for (const QRect& button : {SetRootDirButton, QuitButton})
        expect(ShareOf(image, button.adjusted(4, 4, -4, -4), face) < 0.95 &&
                   ShareOf(image, button.adjusted(4, 4, -4, -4), base) < 0.95,
               "a button is not where it is stored, or has no caption");
    expect(DrawnBlobs(image, ChildIcons, base, 20) >= 4,
           "the desktop's children do not all show an icon");
    return problems;
}

} // namespace demotest

} // namespace shelltree
