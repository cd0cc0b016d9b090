// The settings file: three header lines (window position and selected tab), then one block of
// 61 lines per tab: the comment, then the ten rows' values field after field. After the last
// tab's block come the tabs' end caps, one field after the other for tabs 1 to 40: a reader
// that stops at the last block reads every row as before, and a file that ends there reads
// with the caps off.
#include "shell/SettingsFile.h"

#include "myfunc/Conversions.h"
#include "myfunc/Platform.h"
#include "myfunc/TextCodec.h"
#include "shell/TypedNumbers.h"

namespace kelvo {

namespace {

constexpr int kHeaderLines = 3;
constexpr int kRowFieldCount = 6; // Use, Dist, ZusunF, Col, Ltp, Wid
constexpr int kTabBlockLines = 1 + kRowFieldCount * kRowCount;
constexpr int kTabBlocksEnd = kHeaderLines + kTabCount * kTabBlockLines; // the last block's line
constexpr int kCapFieldCount = 2;                                        // Tomesen, TomesenDe

// Field f (0..5, in file order) of one row as its line in the file.
std::u16string RowFieldText(const TLineRow& row, int f) {
    switch (f) {
    case 0:
        return FlagToText(row.Use);
    case 1:
        return RealToText(row.Dist);
    case 2:
        return FlagToText(row.ZusunF);
    case 3:
        return IntToText(row.Col);
    case 4:
        return IntToText(row.Ltp);
    default:
        return IntToText(row.Wid);
    }
}

// Field f (0..5, in file order) of one row from its line in the file.
void ReadRowField(TLineRow& row, int f, const std::u16string& s) {
    switch (f) {
    case 0:
        row.Use = TextToFlag(s);
        break;
    case 1:
        // Numbers typed in Notepad with the input method read as typed in the dialog
        // (SettingsFile test FullWidthNumbersReadAsTyped).
        row.Dist = TypedReal(s).value_or(0);
        break;
    case 2:
        row.ZusunF = TextToFlag(s);
        break;
    case 3:
        row.Col = TextToInt(s);
        break;
    case 4:
        row.Ltp = TextToInt(s);
        break;
    default:
        row.Wid = TypedInt(s).value_or(0);
        break;
    }
}

// A comment is one line of the file: its line breaks (CR LF, lone CR or LF) become blanks,
// or every later line would shift (SettingsFile test LineBreaksInACommentAreStoredAsBlanks).
std::u16string OneLineComment(const std::u16string& s) {
    std::u16string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == u'\r' || s[i] == u'\n') {
            out += u' ';
            if (s[i] == u'\r' && i + 1 < s.size() && s[i + 1] == u'\n') ++i;
        } else {
            out += s[i];
        }
    }
    return out;
}

// Cap field f (0: on, 1: projection) of one tab as its line in the file, and from it.
std::u16string CapFieldText(const TLineTable& tab, int f) {
    return f == 0 ? FlagToText(tab.Tomesen) : RealToText(tab.TomesenDe);
}

void ReadCapField(TLineTable& tab, int f, const std::u16string& s) {
    if (f == 0) tab.Tomesen = TextToFlag(s);
    if (f == 1) tab.TomesenDe = TypedReal(s).value_or(0);
}

int ValidTab(int n) { return n >= 1 && n <= kTabCount ? n : 1; }

} // namespace

Settings ReadSettingsFile(const std::u16string& datFile, const std::u16string& starterFile) {
    Settings settings;
    // Until the dialog first saves, the starter settings stand in (SettingsFile test
    // StarterSettingsStandInUntilTheFirstSave).
    const bool own = FileFound(datFile);
    if (!own && (starterFile.empty() || !FileFound(starterFile))) return settings;
    std::string bytes;
    if (!ReadFileBytes(own ? datFile : starterFile, bytes)) return settings;
    TextEncoding encoding;
    const std::u16string text = DecodeText(bytes, encoding);

    TLineTables& LinTbl = settings.LinTbl;
    int L = 0; // line number, from 1
    ForEachLine(text, [&](const std::u16string& line) {
        ++L;
        if (L == 1) settings.Fmx = TextToInt(line);
        if (L == 2) settings.Fmy = TextToInt(line);
        if (L == 3) settings.LinN = ValidTab(TextToInt(line));
        if (L <= kHeaderLines) return;
        if (L > kTabBlocksEnd) {
            // Lines after the caps have no effect (SettingsFile test
            // LinesAfterTheLastTabHaveNoEffect).
            const int c = L - kTabBlocksEnd - 1;
            if (c < kCapFieldCount * kTabCount) {
                ReadCapField(LinTbl[c % kTabCount + 1], c / kTabCount, line);
            }
            return;
        }
        const int k = L - kHeaderLines - 1;
        const int t = k / kTabBlockLines + 1;
        const int a = k % kTabBlockLines;
        if (a == 0) {
            LinTbl[t].Comment = line;
            return;
        }
        const int f = (a - 1) / kRowCount;
        const int r = (a - 1) % kRowCount + 1;
        ReadRowField(LinTbl[t].pa[r], f, line);
    });
    return settings;
}

bool SaveSettingsFile(const Settings& settings, const std::u16string& datFile) {
    const TLineTables& LinTbl = settings.LinTbl;
    std::u16string text;
    const auto addLine = [&text](const std::u16string& line) { text += line + u"\r\n"; };
    addLine(IntToText(settings.Fmx));
    addLine(IntToText(settings.Fmy));
    addLine(IntToText(settings.LinN));
    for (int t = 1; t <= kTabCount; ++t) {
        addLine(OneLineComment(LinTbl[t].Comment));
        for (int f = 0; f < kRowFieldCount; ++f) {
            for (int r = 1; r <= kRowCount; ++r) addLine(RowFieldText(LinTbl[t].pa[r], f));
        }
    }
    for (int f = 0; f < kCapFieldCount; ++f) {
        for (int t = 1; t <= kTabCount; ++t) addLine(CapFieldText(LinTbl[t], f));
    }
    // Written beside the old file and renamed over it: a failed write keeps the old settings
    // (SettingsFile tests FailedSaveKeepsTheOldFile, KeepsTheOldFileAndSaysSo).
    return ReplaceFileAtomically(datFile, EncodeUtf8Bom(text));
}

} // namespace kelvo
