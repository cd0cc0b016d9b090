// The reader of JWC_TEMP.TXT: Jw_cad's drawing settings, the indicated points and the
// selected entities. Each line is cut into tokens, and its first token picks, by a fixed
// order of tests (kLineKinds), the one line kind that applies; lines of no known kind are
// skipped, and numbers that do not parse read as 0.
#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

#include "exchange/ExchangeRules.h"
#include "exchange/JwwGaibu.h"

namespace kelvo {

namespace {

// A line holds at most this many tokens; the tokens after the last are dropped (Reader test
// TokensAfterTheFourHundredthAreDropped).
constexpr int kMaxTokens = 400;

template <std::size_t N>
int WordIndex(const std::array<std::u16string_view, N>& words, const std::u16string& t0) {
    const auto it = std::find(words.begin(), words.end(), t0);
    return it == words.end() ? -1 : static_cast<int>(it - words.begin());
}

// Stores value at index i of a fixed-size table, and nowhere when i lies outside it.
template <typename T, typename V> void StoreAt(std::vector<T>& table, int i, V&& value) {
    if (i >= 0 && static_cast<std::size_t>(i) < table.size()) {
        table[static_cast<std::size_t>(i)] = std::forward<V>(value);
    }
}

// The combined layer index group × 16 + layer, -1 when either part is out of range.
int LayerIndex(int group, int layer) {
    const bool valid =
        group >= 0 && group < kLayersPerGroup && layer >= 0 && layer < kLayersPerGroup;
    return valid ? group * kLayersPerGroup + layer : -1;
}

// While reading, the first value of an attribute kind becomes the drawing's current value:
// true (once) while the kind's flag is still set, clearing it (Reader test
// FirstValueBecomesCurrentLastValueStaysInForce).
bool TakeFirst(bool& flag) {
    if (!flag) return false;
    flag = false;
    return true;
}

// The tokens t0..tK of one line. Blanks and tabs separate tokens until the first double
// quote (dropped) or equals sign (kept) switches splitting off for the rest of the line. The
// tokens of one line are split where those of the line before were held, so that reading a
// file does not allocate for every line.
class Tokens {
  public:
    Tokens() = default;
    explicit Tokens(const std::u16string& line) { Split(std::u16string_view(line)); }

    // A line of UTF-16 text, or of bytes 1..127 that are their own characters.
    template <typename Char> void Split(std::basic_string_view<Char> line);

    // The token count n.
    int n() const { return n_; }
    // Token i; beyond the line's tokens, the empty text.
    const std::u16string& operator[](int i) const {
        static const std::u16string kNone;
        return i >= 0 && i < n() ? items_[static_cast<std::size_t>(i)] : kNone;
    }
    double Real(int i) const { return TextToReal((*this)[i]); }
    int Int(int i) const { return TextToInt((*this)[i]); }
    // An empty line or a line of blanks (Reader test EmptyAndBlankLinesChangeNothing).
    bool Empty() const { return n() == 1 && items_[0].empty(); }

  private:
    void StartToken() {
        if (items_.size() == static_cast<std::size_t>(n_)) items_.emplace_back();
        items_[static_cast<std::size_t>(n_++)].clear();
    }
    std::u16string& Current() { return items_[static_cast<std::size_t>(n_ - 1)]; }
    // A blank while splitting: the next token starts unless the current one is still empty.
    // False when the line already holds all the tokens it can.
    bool Separate();

    std::vector<std::u16string> items_; // held beyond n_ for the lines after
    int n_ = 0;
};

template <typename Char> void Tokens::Split(std::basic_string_view<Char> line) {
    n_ = 0;
    StartToken();
    // Quote, equals sign and blank are single-byte characters; the tab, outside that class,
    // separates like a blank. Every other character joins the current token (Reader tests
    // TextLinesSplitUpToTheFirstQuote, FullWidthSpaceSeparatesNothing).
    auto joins = [](Char c) { return c != '"' && c != '=' && c != ' ' && c != '\t'; };
    auto it = line.begin();
    while (true) {
        const auto run = std::find_if_not(it, line.end(), joins);
        Current().append(it, run);
        if (run == line.end()) return;
        if (*run == '"' || *run == '=') {
            // Splitting ends: the quote is dropped, the equals sign kept with the rest.
            Current().append(*run == '"' ? run + 1 : run, line.end());
            return;
        }
        if (!Separate()) return;
        it = run + 1;
    }
}

bool Tokens::Separate() {
    if (Current().empty()) return true;
    if (n() == kMaxTokens) return false; // the tokens after the last one held are dropped
    StartToken();
    return true;
}

// A corner of a solid.
using Corner = Point;

bool SameCorner(Corner a, Corner b) {
    return std::fabs(a.x - b.x) <= kSolidPointTol && std::fabs(a.y - b.y) <= kSolidPointTol;
}

// Stores a corner in one coordinate pair of a solid.
void SetCorner(double& x, double& y, Corner c) {
    x = c.x;
    y = c.y;
}

// Applies one line, already known to be of a given kind, to the model: one handler per line
// kind, in the order of kLineKinds below.
class LineReader {
  public:
    LineReader(TJGdata& jg, const Tokens& t) : jg_(jg), t_(t), t0_(t[0]) {}

    // ---- Header lines: the drawing's settings
    void FileName() { jg_.ZumenFile = TextFrom(t0_, 5); }
    void AxisAngle() { jg_.Jikukaku = Real(1); }
    void GroupScales() {
        for (int g = 0; g < kLayersPerGroup; ++g) {
            jg_.LGrpScale[static_cast<std::size_t>(g)] = Real(g + 1);
        }
    }
    void PaperSize() {
        jg_.ZumenXsize = Real(1);
        jg_.ZumenYsize = Real(2);
    }
    void TextWidths() {
        for (int k = kFirstPresetType; k <= kMaxTextType; ++k) jg_.Mojisyu[k].mw = Real(k);
    }
    void TextHeights() {
        for (int k = kFirstPresetType; k <= kMaxTextType; ++k) jg_.Mojisyu[k].mh = Real(k);
    }
    void TextSpacings() {
        for (int k = kFirstPresetType; k <= kMaxTextType; ++k) jg_.Mojisyu[k].md = Real(k);
    }
    void TextColours() {
        for (int k = kFirstPresetType; k <= kMaxTextType; ++k) jg_.Mojisyu[k].mc = Int(k);
    }
    void DrawingSize() { jg_.Zusun = true; }
    void Area() {
        jg_.AreaX1 = Real(1);
        jg_.AreaY1 = Real(2);
        jg_.AreaX2 = Real(3);
        jg_.AreaY2 = Real(4);
    }
    void RgbTable() {
        // Values beyond the table's end are ignored (Reader test HrgbKeepsTheFirst356Values).
        const int last = std::min(t_.n() - 1, decltype(jg_.RGB)::high);
        for (int k = 1; k <= last; ++k) jg_.RGB[k] = Int(k);
    }
    void GroupName() { StoreAt(jg_.LGrpName, jg_.w_LGrp, JoinedName(u"lgn")); }
    void LayerName() {
        StoreAt(jg_.LayName, LayerIndex(jg_.w_LGrp, jg_.w_Lay), JoinedName(u"lyn"));
    }

    // ---- Attribute lines: each also ends a polyline block
    void LayerGroup() {
        const int g = HexDigitOfWord();
        if (TakeFirst(jg_.w_FlgLGrp)) jg_.CurLGrp = g;
        jg_.w_LGrp = g;
        if (t_.n() >= 2) StoreAt(jg_.LGrpStat, g, Int(1));
        AttributeDone();
    }
    void Layer() {
        const int l = HexDigitOfWord();
        if (TakeFirst(jg_.w_FlgLay)) jg_.CurLay = l;
        jg_.w_Lay = l;
        if (t_.n() >= 2) StoreAt(jg_.LayStat, LayerIndex(jg_.w_LGrp, l), Int(1));
        AttributeDone();
    }
    void Colour() {
        const int c = TextToInt(Rest(u"lc"));
        if (TakeFirst(jg_.w_FlgCol)) jg_.CurCol = c;
        jg_.w_Col = c;
        // Its RGB value follows (Reader test ColourTenCarriesTheSolidRgbValue).
        if (c == kRgbColour && t_.n() >= 2) jg_.w_SlCol = Int(1);
        AttributeDone();
    }
    void LineType() {
        const int lt = TextToInt(Rest(u"lt"));
        if (TakeFirst(jg_.w_FlgLtp)) jg_.CurLtp = lt;
        jg_.w_Ltp = lt;
        AttributeDone();
    }
    void LineWidth() {
        const int w = TextToInt(Rest(u"lw"));
        if (TakeFirst(jg_.w_FlgWid)) jg_.CurWid = w;
        jg_.w_Wid = w;
        jg_.WidF = true;
        AttributeDone();
    }
    void Font() {
        const std::u16string f = Rest(u"cn$");
        if (jg_.CurFont.empty()) jg_.CurFont = f;
        jg_.w_Font = f;
        AttributeDone();
    }
    void TextType() {
        const int m = TextToInt(Rest(u"cn"));
        const bool freeSize = m == 0 && t_.n() >= 5;
        if (TakeFirst(jg_.w_FlgMjs)) {
            jg_.CurMjs = m;
            if (freeSize) {
                jg_.CurMjsW = Real(1);
                jg_.CurMjsH = Real(2);
                jg_.CurMjsD = Real(3);
                jg_.CurMjsC = Int(4);
            }
        }
        jg_.w_Mjs = m;
        if (freeSize) {
            jg_.w_MjsW = Real(1);
            jg_.w_MjsH = Real(2);
            jg_.w_MjsD = Real(3);
            jg_.w_MjsC = Int(4);
        }
        AttributeDone();
    }
    void TextCode() {
        const int b = TextToInt(TextChar(t0_, 2));
        jg_.w_Mbs = InRangeOrZero(b, 0, kMaxTextCode);
        AttributeDone();
    }

    // ---- Pending attribute bits, point colour, blocks
    void AttributeBit() { jg_.w_Attr |= 1 << WordIndex(kAttrBitWords, t0_); }
    void PointColour() {
        jg_.w_PtCol = TextToInt(Rest(u"pn"));
        jg_.w_CrvFl = false;
    }
    void OpenPolyline() {
        ++jg_.w_CrvNo;
        jg_.w_CrvFl = true;
        jg_.w_DimFl = false;
    }
    void OpenDimension() {
        jg_.w_DimFl = true;
        jg_.w_CrvFl = false;
    }
    void CloseBlock() {
        jg_.w_CrvFl = false;
        jg_.w_DimFl = false;
    }

    // ---- Indicated points
    void IndicatedPoint() {
        static constexpr std::array<std::u16string_view, 4> kSuffixes = {u"-", u"ln", u"ci", u"ch"};
        // The suffix code is the suffix's place in kSuffixes plus one; the last one found
        // in this order wins, and the number ends where it begins (Reader test
        // NumberSuffixAndPosition).
        std::u16string number = TextFrom(t0_, 2);
        int code = 0;
        for (std::size_t k = 0; k < kSuffixes.size(); ++k) {
            const int p = TextPos(std::u16string(kSuffixes[k]), t0_);
            if (p < 0) continue;
            number = TextMid(t0_, 2, p - 2);
            code = static_cast<int>(k) + 1;
        }
        const int no = TextToInt(number);
        if (no < 1 || no > 99) return;
        StoreAt(jg_.IPoints, no, TJwwIndPoint{true, Real(1), Real(2), code});
        ++jg_.IPointN;
    }
    void PendingPointNo() {
        int count = TextLength(t0_);
        for (const char16_t* suffix : {u"ln", u"ci", u"ch"}) {
            const int p = TextPos(suffix, t0_);
            if (p >= 3) count = p - 3;
        }
        jg_.w_IPNo = TextToInt(TextMid(t0_, 3, count));
    }

    // ---- Entities: each takes the attribute state and the pending values
    void Circle() {
        TJwwEntCircle& c = NewEntity(kKindCircle, jg_.EntCirc, jg_.EntCircN);
        c.cx = Real(1);
        c.cy = Real(2);
        c.cr = Real(3);
        EntityDone();
    }
    void Arc() {
        TJwwEntArc& a = NewEntity(kKindArc, jg_.EntArc, jg_.EntArcN);
        a.cx = Real(1);
        a.cy = Real(2);
        a.cr = Real(3);
        a.sa = Real(4);
        a.ea = Real(5);
        a.he = Real(6);
        a.ka = Real(7);
        EntityDone();
    }
    void TextOrDimension() {
        const int kind = WordIndex(kTextWords, t0_);
        if (jg_.w_DimFl && kind == kDimTextLineKind) {
            Dimension();
        } else {
            TJwwEntText& x = NewEntity(kKindText, jg_.EntText, jg_.EntTextN);
            x.no = kind;
            FillText(x);
        }
        EntityDone();
    }
    void Point() {
        TJwwEntPnt& p = NewEntity(kKindPoint, jg_.EntPnt, jg_.EntPntN);
        p.px = Real(1);
        p.py = Real(2);
        p.att.Col = jg_.w_PtCol;
        EntityDone();
    }
    void Mark() {
        TJwwEntMark& m = NewEntity(kKindMark, jg_.EntMark, jg_.EntMarkN);
        m.px = Real(1);
        m.py = Real(2);
        m.att.Col = jg_.w_PtCol;
        m.bai = Real(3);
        m.ang = Real(4);
        m.cod = Int(5);
        EntityDone();
    }
    void BlockInsert() {
        TJwwEntBlk& b = NewEntity(kKindBlock, jg_.EntBlk, jg_.EntBlkN);
        b.px = Real(1);
        b.py = Real(2);
        b.nam = t_[3];
        EntityDone();
    }
    void TwoPointSolid() {
        StoreSolid(CornerAt(1), CornerAt(2));
        EntityDone();
    }
    // A solid with repeated corners is stored as one with fewer corners (Reader test
    // RepeatedCornersGiveFewerCorners).
    void ThreePointSolid() {
        const Corner p1 = CornerAt(1), p2 = CornerAt(2), p3 = CornerAt(3);
        if (SameCorner(p1, p2)) {
            StoreSolid(p1, p3);
        } else if (SameCorner(p2, p3)) {
            StoreSolid(p1, p2);
        } else {
            StoreSolid(p1, p2, p3);
        }
        EntityDone();
    }
    void FourPointSolid() {
        const Corner p1 = CornerAt(1), p2 = CornerAt(2), p3 = CornerAt(3), p4 = CornerAt(4);
        if (SameCorner(p1, p2) && SameCorner(p1, p3)) {
            StoreSolid(p1, p4);
        } else if (SameCorner(p2, p3) && SameCorner(p2, p4)) {
            StoreSolid(p1, p2);
        } else if (SameCorner(p1, p2) && SameCorner(p3, p4)) {
            StoreSolid(p1, p3);
        } else if (SameCorner(p4, p1) || SameCorner(p4, p2) || SameCorner(p4, p3)) {
            StoreSolid(p1, p2, p3);
        } else if (SameCorner(p3, p1) || SameCorner(p3, p2)) {
            StoreSolid(p1, p2, p4);
        } else if (SameCorner(p2, p1)) {
            StoreSolid(p1, p3, p4);
        } else {
            StoreSolid(p1, p2, p3, p4);
        }
        EntityDone();
    }
    // Circular solids end with their fill code, ring solids with their inner radius.
    void CircularSolidC() {
        NewRoundSolid(kKindSolidC, jg_.EntSldC, jg_.EntSldCN).fl = Int(8);
        EntityDone();
    }
    void CircularSolidE() {
        NewRoundSolid(kKindSolidE, jg_.EntSldE, jg_.EntSldEN).fl = Int(8);
        EntityDone();
    }
    void RingSolidO() {
        NewRoundSolid(kKindSolidO, jg_.EntSldO, jg_.EntSldON).ri = Real(8);
        EntityDone();
    }
    void RingSolidG() {
        NewRoundSolid(kKindSolidG, jg_.EntSldG, jg_.EntSldGN).ri = Real(8);
        EntityDone();
    }
    // Four tokens: a segment, or inside a dimension block the dimension's line. Neither
    // block ends here (Reader tests DimensionTakesTheLastLineOfItsBlock,
    // FourUnknownTokensMakeASegmentAtTheOrigin).
    void Segment() {
        TJwwEntLine* line = &jg_.EntSunLine;
        if (jg_.w_DimFl) {
            jg_.SetEntAttr(line->att);
            line->CrvNo = 0;
        } else {
            line = &NewEntity(kKindLine, jg_.EntLine, jg_.EntLineN);
            line->CrvNo = jg_.w_CrvFl ? jg_.w_CrvNo : 0;
        }
        line->x1 = Real(0);
        line->y1 = Real(1);
        line->x2 = Real(2);
        line->y2 = Real(3);
        ClearPending();
    }

  private:
    double Real(int i) const { return t_.Real(i); }
    int Int(int i) const { return t_.Int(i); }
    // t0 without its leading keyword.
    std::u16string Rest(std::u16string_view word) const {
        return TextFrom(t0_, static_cast<int>(word.size()));
    }
    // The third character of t0 as one hexadecimal digit; 0 when missing or no digit (Reader
    // test LayerDigitIsTheThirdCharacterInHex).
    int HexDigitOfWord() const {
        std::u16string hex(1, u'$');
        hex += TextChar(t0_, 2);
        const int digit = TextToInt(hex);
        return digit >= 0 && digit < kLayersPerGroup ? digit : 0;
    }
    // A layer-group or layer name: the rest of t0 and the further tokens, blank-joined.
    std::u16string JoinedName(std::u16string_view word) const {
        std::u16string name = Rest(word);
        for (int k = 1; k < t_.n(); ++k) {
            name += u' ';
            name += t_[k];
        }
        return name;
    }
    Corner CornerAt(int k) const { return {Real(2 * k - 1), Real(2 * k)}; }

    void AttributeDone() { jg_.w_CrvFl = false; }
    void ClearPending() {
        jg_.w_Attr = 0;
        jg_.w_IPNo = 0;
    }
    // After an entity: the pending values are used up and any open block ends.
    void EntityDone() {
        ClearPending();
        jg_.w_CrvFl = false;
        jg_.w_DimFl = false;
    }

    // Adds one entity of a kind: its input-order entry, its slot, its attributes.
    template <typename T> T& NewEntity(int kind, std::vector<T>& items, int& count) {
        jg_.SetEntNo(kind, count);
        T& e = GrowAppend(items, count);
        jg_.SetEntAttr(e.att);
        return e;
    }

    // The text fields from the attribute state, the placement and the text from the tokens.
    void FillText(TJwwEntText& x) const {
        FillTextFields(jg_, x);
        x.x1 = Real(1);
        x.y1 = Real(2);
        x.x2 = Real(3);
        x.y2 = Real(4);
        x.st = t_[5];
    }
    void Dimension() {
        TJwwEntDim& d = NewEntity(kKindDim, jg_.EntDim, jg_.EntDimN);
        d.lin = jg_.EntSunLine;
        d.lin.CrvNo = 0;
        jg_.SetEntAttr(d.txt.att);
        d.txt.no = kDimTextLineKind;
        FillText(d.txt);
    }

    // Solids take the solid colour of the attribute state.
    template <typename S> S& NewSolid(int kind, std::vector<S>& items, int& count) {
        S& s = NewEntity(kind, items, count);
        s.Color = jg_.w_SlCol;
        return s;
    }
    void StoreSolid(Corner a, Corner b) {
        TJwwEntSld2& s = NewSolid(kKindSolid2, jg_.EntSld2, jg_.EntSld2N);
        SetCorner(s.x1, s.y1, a);
        SetCorner(s.x2, s.y2, b);
    }
    void StoreSolid(Corner a, Corner b, Corner c) {
        TJwwEntSld3& s = NewSolid(kKindSolid3, jg_.EntSld3, jg_.EntSld3N);
        SetCorner(s.x1, s.y1, a);
        SetCorner(s.x2, s.y2, b);
        SetCorner(s.x3, s.y3, c);
    }
    void StoreSolid(Corner a, Corner b, Corner c, Corner d) {
        TJwwEntSld4& s = NewSolid(kKindSolid4, jg_.EntSld4, jg_.EntSld4N);
        SetCorner(s.x1, s.y1, a);
        SetCorner(s.x2, s.y2, b);
        SetCorner(s.x3, s.y3, c);
        SetCorner(s.x4, s.y4, d);
    }
    // A circular or ring solid with the fields both kinds share, tokens 1..7.
    template <typename S> S& NewRoundSolid(int kind, std::vector<S>& items, int& count) {
        S& s = NewSolid(kind, items, count);
        s.cx = Real(1);
        s.cy = Real(2);
        s.cr = Real(3);
        s.he = Real(4);
        s.ka = Real(5);
        s.sa = Real(6);
        s.da = Real(7);
        return s;
    }

    TJGdata& jg_;
    const Tokens& t_;
    const std::u16string& t0_;
};

// How a line kind tests the first token t0.
enum class Test {
    Is,         // t0 is the word
    BeginsWith, // the word stands at the very start of t0
    Contains,   // the word stands anywhere in t0
    IsTextWord, // t0 is one of kTextWords
    IsBitWord,  // t0 is one of kAttrBitWords
    Any,        // t0 is not tested
};

// One line kind: the test of t0, the token counts n it needs, and what the line does.
struct LineKind {
    Test test;
    std::u16string_view word;
    int minN;
    int maxN;
    void (LineReader::*apply)();
};

constexpr int kAnyN = kMaxTokens;

// The line kinds in the order they are tried; the first that matches decides. A line that
// fails the count of its keyword goes on down the list (so "hn" with three numbers is a
// segment; Reader tests ShortHeaderLinesAreIgnoredOrFallThrough, CountConditionsOfEntityKeywords).
constexpr LineKind kLineKinds[] = {
    {Test::Contains, u"file=", 1, kAnyN, &LineReader::FileName},
    {Test::Is, u"hk", 2, kAnyN, &LineReader::AxisAngle},
    {Test::Is, u"hs", 17, kAnyN, &LineReader::GroupScales},
    {Test::Is, u"hzs", 3, kAnyN, &LineReader::PaperSize},
    {Test::Is, u"hcw", 11, kAnyN, &LineReader::TextWidths},
    {Test::Is, u"hch", 11, kAnyN, &LineReader::TextHeights},
    {Test::Is, u"hcd", 11, kAnyN, &LineReader::TextSpacings},
    {Test::Is, u"hcc", 11, kAnyN, &LineReader::TextColours},
    {Test::Is, u"bz", 1, kAnyN, &LineReader::DrawingSize},
    {Test::Is, u"hn", 5, kAnyN, &LineReader::Area},
    {Test::Is, u"hrgb", 9, kAnyN, &LineReader::RgbTable},
    {Test::BeginsWith, u"lgn", 1, kAnyN, &LineReader::GroupName},
    {Test::BeginsWith, u"lyn", 1, kAnyN, &LineReader::LayerName},
    {Test::BeginsWith, u"lg", 1, kAnyN, &LineReader::LayerGroup},
    {Test::BeginsWith, u"ly", 1, kAnyN, &LineReader::Layer},
    {Test::BeginsWith, u"lc", 1, kAnyN, &LineReader::Colour},
    {Test::BeginsWith, u"lt", 1, kAnyN, &LineReader::LineType},
    {Test::BeginsWith, u"lw", 1, kAnyN, &LineReader::LineWidth},
    {Test::BeginsWith, u"cn$", 1, kAnyN, &LineReader::Font},
    {Test::BeginsWith, u"cn", 1, kAnyN, &LineReader::TextType},
    {Test::BeginsWith, u"cc", 1, kAnyN, &LineReader::TextCode},
    {Test::IsBitWord, u"", 1, kAnyN, &LineReader::AttributeBit},
    {Test::BeginsWith, u"pn", 1, kAnyN, &LineReader::PointColour},
    {Test::Is, u"pl", 1, kAnyN, &LineReader::OpenPolyline},
    {Test::Is, u"msg", 1, kAnyN, &LineReader::OpenDimension},
    {Test::Is, u"#", 1, kAnyN, &LineReader::CloseBlock},
    {Test::BeginsWith, u"hp", 3, kAnyN, &LineReader::IndicatedPoint},
    {Test::BeginsWith, u"hhp", 1, kAnyN, &LineReader::PendingPointNo},
    {Test::Is, u"ci", 4, 4, &LineReader::Circle},
    {Test::Is, u"ci", 8, kAnyN, &LineReader::Arc},
    {Test::IsTextWord, u"", 6, kAnyN, &LineReader::TextOrDimension},
    {Test::Is, u"pt", 3, 3, &LineReader::Point},
    {Test::Is, u"pt", 6, kAnyN, &LineReader::Mark},
    {Test::Is, u"BL", 4, kAnyN, &LineReader::BlockInsert},
    {Test::Is, u"sl", 5, 5, &LineReader::TwoPointSolid},
    {Test::Is, u"sl", 7, 7, &LineReader::ThreePointSolid},
    {Test::Is, u"sl", 9, kAnyN, &LineReader::FourPointSolid},
    {Test::Is, u"sc", 9, kAnyN, &LineReader::CircularSolidC},
    {Test::Is, u"se", 9, kAnyN, &LineReader::CircularSolidE},
    {Test::Is, u"so", 9, kAnyN, &LineReader::RingSolidO},
    {Test::Is, u"sg", 9, kAnyN, &LineReader::RingSolidG},
    {Test::Any, u"", 4, 4, &LineReader::Segment},
};

bool Matches(const LineKind& kind, const Tokens& t) {
    if (t.n() < kind.minN || t.n() > kind.maxN) return false;
    const std::u16string& t0 = t[0];
    switch (kind.test) {
    case Test::Is:
        return t0 == kind.word;
    case Test::BeginsWith:
        return t0.starts_with(kind.word);
    case Test::Contains:
        return t0.find(kind.word) != std::u16string::npos;
    case Test::IsTextWord:
        return WordIndex(kTextWords, t0) >= 0;
    case Test::IsBitWord:
        return WordIndex(kAttrBitWords, t0) >= 0;
    case Test::Any:
        return true;
    }
    return false;
}

// Applies one line to the model: the first line kind it matches decides.
void ReadTokens(TJGdata& jg, const Tokens& t) {
    if (t.Empty()) return;
    LineReader reader(jg, t);
    for (const LineKind& kind : kLineKinds) {
        if (Matches(kind, t)) {
            (reader.*kind.apply)();
            return;
        }
    }
}

} // namespace

bool TJGdata::OpenTempFile(const std::u16string& fn) {
    MojiCode = false;
    if (!FileFound(fn)) return false;
    std::string bytes;
    if (!ReadFileBytes(fn, bytes)) return false;
    return ReadTempBytes(bytes);
}

bool TJGdata::ReadTempBytes(const std::string& bytes) {
    Tokens tokens;
    // Plain text is split a line at a time from its bytes: a large selection is not held twice
    // more.
    if (IsPlainText(bytes)) {
        MojiCode = false;
        ForEachLine(std::string_view(bytes), [this, &tokens](std::string_view line) {
            tokens.Split(line);
            ReadTokens(*this, tokens);
        });
        return true;
    }
    TextEncoding encoding = TextEncoding::Ansi;
    const std::u16string text = DecodeText(bytes, encoding);
    MojiCode = encoding == TextEncoding::Utf8Bom;
    ForEachLine(text, [this, &tokens](const std::u16string& line) {
        tokens.Split(std::u16string_view(line));
        ReadTokens(*this, tokens);
    });
    return true;
}

void TJGdata::ReadTempData(const std::u16string& s) { ReadTokens(*this, Tokens(s)); }

} // namespace kelvo
