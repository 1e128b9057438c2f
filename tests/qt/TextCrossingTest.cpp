// Text crosses between the component library and Qt as it is: a name's stray bytes come back from
// an edit the user typed in, and the stand-ins of "\" and ":" inside names draw as those characters
// while the text keeps them.
#include "qt/PathMarksFont.h"
#include "qt/QtText.h"
#include "qt/StandardPeers.h"
#include "qt/WidgetPeer.h"
#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QRawFont>
#include <QTest>

#include <cstdlib>
#include <string>

namespace shelltree {

namespace {

// Texts as the namespace gives them, in its ANSI code page.
const struct {
    const char* name;
    std::string text;
} Texts[] = {
    {"ASCII", "C:\\data\\plain"},
    {"UTF-8", "C:\\\xC3\x84pfel\\\xE2\x82\xAC"},
    {"a stray byte", "C:\\caf\xE9"},
    {"a lone continuation byte", "C:\\\x80x"},
    {"a sequence cut short", "C:\\x\xE2\x82"},
    {"an encoded surrogate", "C:\\\xED\xB2\x80"},
    {"the stand-ins of \\ and :", "C:\\a\xEF\x81\x9C"
                                  "b\xEF\x80\xBA"
                                  "c"},
};

class TextCrossingTest : public ::testing::Test {
protected:
    void SetUp() override {
        form.SetBounds(0, 0, 400, 100);
        edit = new TEdit(&form);
        edit->SetBounds(8, 8, 380, 21);
        edit->SetParent(&form);
        form.Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(WidgetOf(form.Peer())));
        line = static_cast<TEditWindow*>(edit->Peer())->Edit();
    }

    // A picture of the text in the edit's font.
    QImage Drawn(const QString& text) const {
        QImage picture(200, 20, QImage::Format_RGB32);
        picture.fill(Qt::white);
        QPainter painter(&picture);
        painter.setFont(line->font());
        painter.setPen(Qt::black);
        painter.drawText(4, 15, text);
        return picture;
    }

    // The grey levels by which two pictures of one size differ, summed.
    static int Difference(const QImage& a, const QImage& b) {
        int sum = 0;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x)
                sum += std::abs(qGray(a.pixel(x, y)) - qGray(b.pixel(x, y)));
        return sum;
    }

    TForm form{nullptr};
    TEdit* edit = nullptr;
    QLineEdit* line = nullptr;
};

TEST_F(TextCrossingTest, WhatTheUserSendsBackIsWhatTheEditWasGiven) {
    for (const auto& c : Texts) {
        SCOPED_TRACE(c.name);
        edit->SetText(c.text);
        line->setFocus();
        line->end(false);
        QTest::keyClick(line, Qt::Key_X); // the user types, then takes it back
        EXPECT_EQ(edit->Text(), c.text + "x");
        QTest::keyClick(line, Qt::Key_Backspace);
        EXPECT_EQ(edit->Text(), c.text);
        EXPECT_EQ(FromQString(ToQString(c.text)), c.text);
    }
}

TEST_F(TextCrossingTest, AStrayByteIsItsLoneSurrogateOnQtsSide) {
    EXPECT_EQ(ToQString("caf\xE9"), QString("caf") + QChar(0xDCE9));
    EXPECT_EQ(FromQString(QString("caf") + QChar(0xDCE9)), "caf\xE9");
    // One the namespace never gives has no bytes of its own, and is replaced.
    EXPECT_EQ(FromQString(QString("x") + QChar(0xD800)), "x?");
}

TEST_F(TextCrossingTest, TheStandInsOfBackslashAndColonDrawAsThoseCharacters) {
    const QFontMetrics metrics(line->font());
    for (const char32_t standIn : {U'\uF05C', U'\uF03A'})
        EXPECT_TRUE(metrics.inFontUcs4(standIn)) << std::hex << unsigned(standIn);
    // Drawn from the same outlines, they differ from the characters by the hinting alone: far less
    // than private-use characters without a glyph do.
    const QImage characters = Drawn("C:\\a\\b:c");
    const int standIns = Difference(Drawn(ToQString("C:\\a\xEF\x81\x9C"
                                                    "b\xEF\x80\xBA"
                                                    "c")),
                                    characters);
    const int others =
        Difference(Drawn(QString("C:\\a") + QChar(0xF05D) + "b" + QChar(0xF03B) + "c"), characters);
    EXPECT_LT(standIns * 5, others) << standIns << " against " << others;
}

TEST(PathMarksFontTest, AFaceWithoutBackslashAndColonMakesNoFont) {
    EXPECT_TRUE(PathMarksFontData(QRawFont(), "Path Marks").isEmpty());
    const QByteArray font = PathMarksFontData(QRawFont::fromFont(QFont("Liberation Sans")), "X");
    ASSERT_FALSE(font.isEmpty());
    const QRawFont made(font, 11);
    ASSERT_TRUE(made.isValid());
    EXPECT_EQ(made.familyName(), "X");
    EXPECT_TRUE(made.supportsCharacter(QChar(0xF05C)));
    EXPECT_FALSE(made.supportsCharacter(QChar('\\'))) << "the font draws the stand-ins only";
}

} // namespace

} // namespace shelltree
