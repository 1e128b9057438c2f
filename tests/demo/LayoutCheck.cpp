#include "LayoutCheck.h"

#include <QColor>
#include <QRect>

#include <algorithm>
#include <cstdlib>
#include <map>

namespace shelltree {

namespace demotest {

namespace {

// The stored geometry, in client coordinates: the path panel across the top, the right-hand panel
// at the right with the controls at their stored offsets in it, the tree filling the rest.
constexpr int PanelHeight = 25;              // DirectoryLabel
constexpr int RightPanelWidth = 386;         // the unnamed panel
constexpr int OptionsBottom = 25 + 336 + 97; // the lowest control of the right-hand panel

// Where the check looks, for a client area of one size.
struct Regions {
    explicit Regions(QSize client)
        : treeWidth(client.width() - RightPanelWidth),
          // Regions that only background shows: the tree below its rows, the right-hand panel
          // below the options, the path panel while its caption is empty.
          emptyTree(8, 300, treeWidth - 16, client.height() - 313),
          emptyRightPanel(treeWidth + 8, OptionsBottom + 4, RightPanelWidth - 16,
                          client.height() - OptionsBottom - 9),
          emptyPathPanel(4, 3, client.width() - 8, PanelHeight - 6),
          // Inside the edits, right of any text they hold.
          directoryEdit(treeWidth + 24 + 8, 25 + 16 + 5, 305 - 16, 11),
          rootDirEdit(treeWidth + 8 + 20 + 160, 25 + 56 + 20 + 5, 329 - 176, 11),
          // The buttons, with their captions.
          setRootDirButton(treeWidth + 8 + 250, 25 + 56 + 52, 75, 25),
          quitButton(treeWidth + 302, 25 + 336, 75, 25),
          // Just inside the tree's right edge and just beyond it, below the rows.
          treeEnd(treeWidth - 8, 300, 4, emptyTree.height()),
          beyondTree(treeWidth + 2, 300, 4, emptyTree.height()) {}

    int treeWidth;
    QRect emptyTree, emptyRightPanel, emptyPathPanel, directoryEdit, rootDirEdit, setRootDirButton,
        quitButton, treeEnd, beyondTree;
};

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

std::vector<std::string> LayoutProblems(const QImage& client, QSize size) {
    auto text = [](QSize s) {
        return std::to_string(s.width()) + "x" + std::to_string(s.height());
    };
    if (size.width() < SmallestCheckedClient.width() ||
        size.height() < SmallestCheckedClient.height())
        return {"the check knows no layout of a client area of " + text(size)};
    if (client.size() != size)
        return {"the picture is " + text(client.size()) + ", not the client area of " + text(size)};
    std::vector<std::string> problems;
    auto expect = [&](bool ok, const char* problem) {
        if (!ok)
            problems.emplace_back(problem);
    };
    const Regions at(size);
    const QImage image = client.convertToFormat(QImage::Format_RGB32);
    const QRgb base = Commonest(image, at.emptyTree);
    const QRgb face = Commonest(image, at.emptyRightPanel);

    expect(Uniform(image, at.emptyTree, base), "the tree's empty part is not plain");
    expect(QColor(base).lightness() >= 200, "the tree is not light like an edit");
    expect(!Near(base, face), "the tree and the right-hand panel have one colour");
    expect(Uniform(image, at.emptyRightPanel, face),
           "the right-hand panel's empty part is not plain");
    expect(Uniform(image, at.emptyPathPanel, face), "the path panel is not plain panel colour");
    expect(Uniform(image, at.treeEnd, base), "the tree ends too early");
    expect(Uniform(image, at.beyondTree, face), "the tree reaches too far");
    expect(Uniform(image, at.directoryEdit, base), "the Directory edit is not where it is stored");
    expect(Uniform(image, at.rootDirEdit, base), "the RootDir edit is not where it is stored");
    for (const QRect& button : {at.setRootDirButton, at.quitButton})
        expect(ShareOf(image, button.adjusted(4, 4, -4, -4), face) < 0.95 &&
                   ShareOf(image, button.adjusted(4, 4, -4, -4), base) < 0.95,
               "a button is not where it is stored, or has no caption");
    expect(DrawnBlobs(image, ChildIcons, base, 20) >= 4,
           "the desktop's children do not all show an icon");
    return problems;
}

} // namespace demotest

} // namespace shelltree
