// Runs kelvo on one end-to-end case and compares the answer with the expected file.
//
//   e2e_runner <case folder> <kelvo executable> [--wine]
//
// A case folder holds JWC_TEMP.TXT (optional: Jw_cad's input), kelvo.dat (optional: the
// settings file), args (the command-line parameters, one per line; empty for none) and expected.txt
// (the answer; when missing, JWC_TEMP.TXT must stay exactly as it was). A settings file may end
// after the tab the case runs with: kelvo reads the lines it lacks as their defaults. The
// executable is copied with the files into a fresh folder and started from another current
// directory. Natively the answer must match byte for byte; under Wine numbers may differ by 1e-9
// (relative to their size) where the two maths libraries round differently in the last digit.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// CTest reports a case with this status as skipped.
constexpr int kSkipped = 77;

bool ReadAll(const fs::path& p, std::string& out) {
    std::ifstream in(p, std::ios::binary);
    if (!in) return false;
    std::ostringstream ss;
    ss << in.rdbuf();
    out = ss.str();
    return true;
}

std::vector<std::string> SplitCrLf(const std::string& s, bool& allCrLf) {
    std::vector<std::string> lines;
    allCrLf = true;
    std::size_t start = 0;
    while (start < s.size()) {
        const std::size_t lf = s.find('\n', start);
        if (lf == std::string::npos) {
            allCrLf = false;
            lines.push_back(s.substr(start));
            break;
        }
        if (lf == start || s[lf - 1] != '\r') allCrLf = false;
        const std::size_t end = (lf > start && s[lf - 1] == '\r') ? lf - 1 : lf;
        lines.push_back(s.substr(start, end - start));
        start = lf + 1;
    }
    return lines;
}

std::vector<std::string> Tokens(const std::string& line) {
    std::vector<std::string> out;
    std::istringstream ss(line);
    for (std::string t; ss >> t;) out.push_back(t);
    return out;
}

bool ParseNumber(const std::string& t, double& v) {
    char* end = nullptr;
    v = std::strtod(t.c_str(), &end);
    return !t.empty() && end == t.c_str() + t.size();
}

// Same line, with numbers allowed to differ by the tolerance.
bool LinesMatch(const std::string& got, const std::string& want, double tol) {
    if (got == want) return true;
    if (tol <= 0) return false;
    const auto a = Tokens(got), b = Tokens(want);
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i] == b[i]) continue;
        double x, y;
        if (!ParseNumber(a[i], x) || !ParseNumber(b[i], y)) return false;
        if (std::fabs(x - y) > tol * std::max(1.0, std::fabs(y))) return false;
    }
    return true;
}

std::string Quote(const fs::path& p) { return "'" + p.string() + "'"; }

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::cerr << "usage: e2e_runner <case folder> <kelvo executable> [--wine]\n";
        return 2;
    }
    const fs::path caseDir = argv[1];
    const fs::path exe = argv[2];
    const bool wine = argc > 3 && std::string(argv[3]) == "--wine";

    std::string args;
    ReadAll(caseDir / "args", args);
    while (!args.empty() && (args.back() == '\n' || args.back() == '\r')) args.pop_back();
    // One parameter per line; blanks belong to the parameter.
    std::vector<std::string> params;
    for (std::size_t start = 0; !args.empty() && start <= args.size();) {
        const std::size_t lf = std::min(args.find('\n', start), args.size());
        params.push_back(args.substr(start, lf - start));
        start = lf + 1;
    }
    const std::string mode = params.empty() ? "" : params[0];
    if (wine && mode != "1" && mode != "2" && mode != "3") {
        std::cout << "dialog-mode case: not run under Wine (the dialog would wait for a user)\n";
        return kSkipped;
    }

    std::random_device rd;
    const fs::path work = fs::temp_directory_path() /
                          ("kelvo-e2e-" + caseDir.filename().string() + "-" + std::to_string(rd()));
    fs::create_directories(work);
    fs::copy_file(exe, work / exe.filename());
    const fs::path datName = exe.stem().string() + ".dat";
    const bool hasDat = fs::exists(caseDir / "kelvo.dat");
    if (hasDat) fs::copy_file(caseDir / "kelvo.dat", work / datName);
    const bool hasInput = fs::exists(caseDir / "JWC_TEMP.TXT");
    if (hasInput) fs::copy_file(caseDir / "JWC_TEMP.TXT", work / "JWC_TEMP.TXT");

    std::string command = "cd / && ";
    if (wine) command += "wine ";
    command += Quote(work / exe.filename());
    for (const std::string& p : params) command += " " + Quote(p);
    if (wine) command += " >/dev/null 2>&1";
    int status = std::system(command.c_str());
    // Under Wine a start can fail before the program runs at all (the prefix's server starting
    // or stopping for a test beside it): the selection is then as it was, and the run is made
    // once more. A program that fails fails again.
    std::string given, left;
    if (wine && status != 0 && hasInput && ReadAll(caseDir / "JWC_TEMP.TXT", given) &&
        ReadAll(work / "JWC_TEMP.TXT", left) && given == left) {
        status = std::system(command.c_str());
    }

    int failures = 0;
    auto fail = [&](const std::string& what) {
        std::cout << "FAIL: " << what << "\n";
        ++failures;
    };
    if (status != 0) fail("the program ended with status " + std::to_string(status));

    std::string before, after;
    if (hasDat) {
        ReadAll(caseDir / "kelvo.dat", before);
        if (!ReadAll(work / datName, after) || before != after) fail("the settings file changed");
    }

    std::string got;
    const bool answered = ReadAll(work / "JWC_TEMP.TXT", got);
    std::string want;
    if (!fs::exists(caseDir / "expected.txt")) {
        std::string input;
        if (hasInput) ReadAll(caseDir / "JWC_TEMP.TXT", input);
        if (answered != hasInput || got != input) fail("JWC_TEMP.TXT was changed");
    } else if (!answered) {
        fail("no JWC_TEMP.TXT was written");
    } else {
        ReadAll(caseDir / "expected.txt", want);
        bool gotCrLf = false, wantCrLf = false;
        const auto g = SplitCrLf(got, gotCrLf);
        const auto w = SplitCrLf(want, wantCrLf);
        if (!gotCrLf) fail("a line of the answer does not end in CR LF");
        if (!wine && got != want) fail("the answer differs from expected.txt");
        if (g.size() != w.size()) {
            fail("the answer has " + std::to_string(g.size()) + " lines, expected " +
                 std::to_string(w.size()));
        }
        for (std::size_t i = 0; i < std::min(g.size(), w.size()); ++i) {
            if (!LinesMatch(g[i], w[i], wine ? 1e-9 : 0)) {
                fail("line " + std::to_string(i + 1) + ": got [" + g[i] + "] expected [" + w[i] +
                     "]");
            }
        }
    }
    fs::remove_all(work);
    return failures == 0 ? 0 : 1;
}
