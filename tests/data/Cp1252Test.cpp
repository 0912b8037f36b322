/*
 * Checks the conversions between Windows-1252 and Unicode, both as UTF-8 in std::string and as
 * QString, first over all 256 bytes and then on the characters and malformed sequences that need
 * special treatment. A last test covers the program-folder paths.
 */
#include "app/data/base/Cp1252.h"
#include "app/data/Cp1252Qt.h"
#include "app/data/base/PastaPrograma.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

std::string TodosOsBytes()
{
    std::string s;
    for (int b = 0; b < 256; ++b)
        s += static_cast<char>(b);
    return s;
}

TEST(Cp1252, EveryByteSurvivesARoundTrip)
{
    const std::string bytes = TodosOsBytes();
    EXPECT_EQ(Utf8ParaCp1252(Cp1252ParaUtf8(bytes)), bytes);
    // Byte 0 is among the 256, so the Qt calls are given a size instead of relying on a
    // terminator.
    EXPECT_EQ(QStringParaCp1252(Cp1252ParaQString(QByteArrayView(bytes.data(), bytes.size()))),
              QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
}

TEST(Cp1252, TheRangeThatDiffersFromLatin1)
{
    struct {
        unsigned char byte;
        char32_t ponto;
    } casos[] = {
        {0x80, U'\u20AC'}, {0x8A, U'\u0160'}, {0x93, U'\u201C'}, {0x96, U'\u2013'}, {0x9F, U'\u0178'},
        {0x81, 0x81},      {0x8D, 0x8D},      {0x8F, 0x8F},      {0x90, 0x90},      {0x9D, 0x9D},
        {0xBA, U'\u00BA'}, {0xE7, U'\u00E7'}, {0x41, U'A'},
    };
    // 0x81, 0x8D, 0x8F, 0x90 and 0x9D have no character and map to the code point of the same
    // value, which keeps them reversible.
    for (const auto &c : casos) {
        EXPECT_EQ(Cp1252ParaUnicode(c.byte), c.ponto) << int(c.byte);
        EXPECT_EQ(UnicodeParaCp1252(c.ponto), c.byte) << int(c.byte);
    }
}

TEST(Cp1252, KnownTexts)
{
    EXPECT_EQ(Cp1252ParaUtf8("Calibra\xE7\xE3o \x80"), "Calibração €");
    // The literal is split because C is a hexadecimal digit and would be read as part of \xBA.
    EXPECT_EQ(Utf8ParaCp1252("m³/h ºC “x”"), "m\xB3/h \xBA"
                                             "C \x93x\x94");
    EXPECT_EQ(Cp1252ParaQString("\xC1gua"), QStringLiteral("Água"));
}

TEST(Cp1252, UnmappableAndMalformedBecomeQuestionMarks)
{
    EXPECT_EQ(Utf8ParaCp1252("a\u4E2Db"), "a?b");     // no Windows-1252 form
    EXPECT_EQ(Utf8ParaCp1252("a\U0001F600b"), "a?b"); // outside the basic plane
    EXPECT_EQ(Utf8ParaCp1252("a\xC3"), "a?");         // cut sequence
    EXPECT_EQ(Utf8ParaCp1252("a\xC3z"), "a?z");       // broken sequence keeps the next byte
    EXPECT_EQ(Utf8ParaCp1252("\xC0\xAF"), "?");       // overlong
    EXPECT_EQ(Utf8ParaCp1252("\xED\xA0\x80"), "?");   // surrogate
    // The emoji is two UTF-16 units but gives one question mark.
    EXPECT_EQ(QStringParaCp1252(QString::fromUtf8("x\U0001F600y\u4E2D")), QByteArray("x?y?"));
    EXPECT_EQ(QStringParaCp1252(QString(QChar(0xD800))), QByteArray("?"));
}

TEST(PastaPrograma, IsTheFolderOfThisExecutable)
{
    const std::string pasta = PastaPrograma();
    ASSERT_FALSE(pasta.empty());
    // data_test is this test's own executable; renaming it breaks the check.
    EXPECT_TRUE(std::filesystem::exists(pasta + "/data_test"));
    EXPECT_EQ(CaminhoNaPastaPrograma("libParlane.so"), pasta + "/libParlane.so");
}

} // namespace
