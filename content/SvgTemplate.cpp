/*
 * Fills the placeholders of a picture file in a single pass from left to right. Fill copies plain
 * text through and tests what stands between the braces in a fixed order: a `let`, an opacity, a
 * colour, a path, and last an arithmetic expression. Numbers named by `let` are kept for the rest
 * of the pass, so they must be defined before they are used. Expression parses and computes at the
 * same time, without building a tree. Whatever goes wrong is thrown as a Fault and turned by Fill
 * into an empty result with a message.
 */
#include "content/SvgTemplate.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <numbers>
#include <unordered_map>
#include <vector>

namespace Tavrel::Content::SvgTemplate {

namespace {

// Says what is wrong but not where: Fill adds the line and the placeholder when it catches it. The
// helpers that throw it must therefore run inside Fill's try block.
struct Fault {
    std::string message;
};

// The casts matter: passing a negative char, such as a byte of UTF-8 text, to the character
// functions is undefined.
bool IsNameStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
// The dot is allowed inside a name so that "theme.frameTop" is read as one name.
bool IsNamePart(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '.'; }

// One placeholder's expression, read left to right with the usual precedence, in doubles,
// so that a file can reproduce a drawing's arithmetic to the last bit.
class Expression {
public:
    // Keeps a view and references, no copies, so the text, the names and the lets have to outlive
    // the object. Fill uses it as a temporary.
    Expression(std::string_view text, const Names& names, const std::unordered_map<std::string, double>& lets)
        : text(text), names(names), lets(lets) {}

    // Each level calls the next tighter one: Comparison, Sum, Product, Unary, Primary. Anything
    // left over afterwards is a fault, so "2 3" is refused instead of being read as 2.
    double Whole() {
        const double v = Comparison();
        Skip();
        if (at < text.size()) throw Fault{"unexpected '" + std::string(text.substr(at)) + "'"};
        return v;
    }

private:
    void Skip() {
        while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at]))) ++at;
    }
    // Blanks are skipped even when the token does not match; the token itself is consumed only on
    // a match, so callers can try one after another.
    bool Take(std::string_view token) {
        Skip();
        if (text.substr(at, token.size()) != token) return false;
        at += token.size();
        return true;
    }

    double Comparison() {
        double left = Sum();
        for (;;) {
            // The two-character signs go first: if "<" were tried before "<=", it would match and
            // leave a stray "=" behind. Chains run from the left on 1 and 0, so 3 > 2 > 1 becomes
            // 1 > 1, which is 0.
            if (Take("<=")) left = left <= Sum() ? 1.0 : 0.0;
            else if (Take(">=")) left = left >= Sum() ? 1.0 : 0.0;
            else if (Take("<")) left = left < Sum() ? 1.0 : 0.0;
            else if (Take(">")) left = left > Sum() ? 1.0 : 0.0;
            else return left;
        }
    }
    // Looping instead of recursing keeps subtraction left to right: 10 - 4 - 3 is 3, not 9.
    double Sum() {
        double left = Product();
        for (;;) {
            if (Take("+")) left = left + Product();
            else if (Take("-")) left = left - Product();
            else return left;
        }
    }
    double Product() {
        double left = Unary();
        for (;;) {
            if (Take("*")) left = left * Unary();
            else if (Take("/")) {
                const double right = Unary();
                if (right == 0.0) throw Fault{"division by zero"};
                left = left / right;
            } else return left;
        }
    }
    double Unary() {
        // Calls itself, so signs may be stacked, and a sign may follow an operator, as in 2 * -3.
        if (Take("-")) return -Unary();
        if (Take("+")) return Unary();
        return Primary();
    }
    double Primary() {
        Skip();
        if (at >= text.size()) throw Fault{"a number is missing at the end"};
        if (Take("(")) {
            const double v = Comparison();
            if (!Take(")")) throw Fault{"')' is missing"};
            return v;
        }
        const char c = text[at];
        if (std::isdigit(static_cast<unsigned char>(c)) || c == '.') return Number();
        if (IsNameStart(c)) return Name();
        throw Fault{"unexpected '" + std::string(1, c) + "'"};
    }
    double Number() {
        const std::size_t start = at;
        while (at < text.size() && (std::isdigit(static_cast<unsigned char>(text[at])) || text[at] == '.')) ++at;
        if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
            ++at;
            if (at < text.size() && (text[at] == '-' || text[at] == '+')) ++at;
            while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at]))) ++at;
        }
        const std::string digits(text.substr(start, at - start));
        char* end = nullptr;
        // The scan above is loose and strtod is the real check: "1.2.3" is scanned whole but
        // converted only up to "1.2", so the end pointer falls short and it is refused. The copy
        // gives strtod the terminating zero that a view lacks.
        const double v = std::strtod(digits.c_str(), &end);
        if (end != digits.c_str() + digits.size()) throw Fault{"'" + digits + "' is not a number"};
        return v;
    }
    double Name() {
        const std::size_t start = at;
        while (at < text.size() && IsNamePart(text[at])) ++at;
        const std::string name(text.substr(start, at - start));
        // The bracket decides first, so a function's name without one is looked up like any other
        // name. After that pi wins over a `let`, and a `let` over a number of the game.
        if (Take("(")) return Call(name);
        if (name == "pi") return std::numbers::pi;
        if (auto it = lets.find(name); it != lets.end()) return it->second;
        if (names.number) {
            if (auto v = names.number(name)) return *v;
        }
        throw Fault{"unknown name '" + name + "'"};
    }
    // All arguments are computed before the function is chosen, including both branches of `if`.
    // So if(h > 0, w / h, 0) still fails with a division by zero when h is 0.
    double Call(const std::string& name) {
        std::vector<double> args;
        if (!Take(")")) {
            do args.push_back(Comparison());
            while (Take(","));
            if (!Take(")")) throw Fault{"')' is missing after the arguments of " + name};
        }
        auto want = [&](std::size_t n) {
            if (args.size() != n) throw Fault{name + " takes " + std::to_string(n) + " numbers"};
        };
        if (name == "min" || name == "max") {
            if (args.empty()) throw Fault{name + " takes at least one number"};
            double v = args[0];
            for (double a : args) v = name == "min" ? std::min(v, a) : std::max(v, a);
            return v;
        }
        if (name == "cos") return want(1), std::cos(args[0]);
        if (name == "sin") return want(1), std::sin(args[0]);
        if (name == "if") return want(3), args[0] != 0.0 ? args[1] : args[2];
        throw Fault{"unknown function '" + name + "'"};
    }

    std::string_view text;
    const Names& names;
    const std::unordered_map<std::string, double>& lets;
    std::size_t at = 0;
};

std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

bool IsPlainName(std::string_view s) {
    if (s.empty() || !IsNameStart(s.front())) return false;
    return std::all_of(s.begin(), s.end(), IsNamePart);
}

// A number as the drawings write it, to a tenth of a pixel: the same picture always gives
// the same text, so the raster memo finds it again.
std::string Written(double v) {
    // Infinity and NaN would be printed as words, which are no SVG numbers, so the placeholder
    // fails instead.
    if (!std::isfinite(v)) throw Fault{"the number is not finite"};
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%.1f", v);
    return buffer;
}

// An opacity, to a millionth: a theme colour's alpha is one of 256 steps, and a tenth would
// lose them.
std::string WrittenOpacity(double v) {
    // Tested before the clamp, because NaN would pass through it unchanged.
    if (!std::isfinite(v)) throw Fault{"the opacity is not finite"};
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%f", std::clamp(v, 0.0, 1.0));
    return buffer;
}

// Path data as the drawings write it: "M1.0 2.0 C3.0 4.0 5.0 6.0 7.0 8.0". Only command
// letters and numbers are written, whatever the game passes.
std::string WrittenPath(const PathData& path) {
    std::string out;
    for (const PathData::Step& step : path.steps) {
        // The letter is checked before it is written, so a step cannot bring in other characters.
        // An M step with 1 and 2, then a Z, gives "M1.0 2.0 Z".
        if (std::string_view("MLCQZ").find(step.command) == std::string_view::npos)
            throw Fault{"the path has a step '" + std::string(1, step.command) + "'"};
        if (!out.empty()) out += ' ';
        out += step.command;
        for (std::size_t i = 0; i < step.numbers.size(); ++i) {
            if (i) out += ' ';
            out += Written(step.numbers[i]);
        }
    }
    return out;
}

bool EndsWith(std::string_view s, std::string_view end) {
    return s.size() >= end.size() && s.substr(s.size() - end.size()) == end;
}

// A placeholder that is one name the game knows as a colour.
std::optional<std::string> ColourOf(std::string_view inside, const Names& names,
                                    const std::unordered_map<std::string, double>& lets) {
    // A name that is also a `let` or a number of the game counts as the number, so Fill goes on to
    // the expression for it.
    if (!IsPlainName(inside) || !names.colour || lets.contains(std::string(inside))) return std::nullopt;
    if (names.number && names.number(inside)) return std::nullopt;
    return names.colour(inside);
}

} // namespace

std::optional<std::string> Fill(std::string_view text, const Names& names, std::string* error) {
    std::string out;
    out.reserve(text.size());
    std::unordered_map<std::string, double> lets;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t open = text.find("{{", at);
        if (open == std::string_view::npos) {
            out.append(text.substr(at));
            break;
        }
        out.append(text.substr(at, open - at));
        const std::size_t close = text.find("}}", open + 2);
        // Counts the line breaks before the opening braces, so a fault is reported at the line
        // where its placeholder starts. Runs only when there is a fault to report.
        const auto line = [&] { return "line " + std::to_string(1 + std::count(text.begin(), text.begin() + long(open), '\n')) + ": "; };
        if (close == std::string_view::npos) {
            if (error) *error = line() + "a placeholder opened with {{ is never closed";
            return std::nullopt;
        }
        const std::string_view inside = Trim(text.substr(open + 2, close - open - 2));
        try {
            // A blank must follow "let", so that a name which merely begins with those letters is
            // still an ordinary name.
            if (inside.substr(0, 3) == "let" && inside.size() > 3 && std::isspace(static_cast<unsigned char>(inside[3]))) {
                const std::size_t equals = inside.find('=');
                if (equals == std::string_view::npos) throw Fault{"'let' needs 'name = number'"};
                const std::string_view name = Trim(inside.substr(3, equals - 3));
                // A dot is refused, which keeps a `let` from hiding a name such as
                // "theme.frameTop".
                if (!IsPlainName(name) || name.find('.') != std::string_view::npos) throw Fault{"'" + std::string(name) + "' cannot be a name"};
                // The value is computed before it is stored, so "let d = d + 1" may build on an
                // earlier d. Nothing is written to the output.
                lets[std::string(name)] = Expression(inside.substr(equals + 1), names, lets).Whole();
            } else if (IsPlainName(inside) && EndsWith(inside, ".opacity") && names.opacity) {
                // 8 is the length of ".opacity". This test precedes the others because the whole
                // text is also a plain name and would be looked up as one.
                const std::string_view colourName = inside.substr(0, inside.size() - 8);
                const auto opacity = names.opacity(colourName);
                if (!opacity) throw Fault{"'" + std::string(colourName) + "' is no colour"};
                out += WrittenOpacity(*opacity);
            } else if (auto colour = ColourOf(inside, names, lets)) {
                out += *colour;
            } else if (const PathData* path = IsPlainName(inside) && names.path ? names.path(inside) : nullptr) {
                out += WrittenPath(*path);
            } else if (inside.substr(0, 6) == "theme.") {
                // Reached when the colour lookup found nothing; gives a clearer message than the
                // expression's "unknown name".
                throw Fault{"the theme has no colour '" + std::string(inside.substr(6)) + "'"};
            } else {
                out += Written(Expression(inside, names, lets).Whole());
            }
        } catch (const Fault& fault) {
            if (error) *error = line() + fault.message + " in {{" + std::string(inside) + "}}";
            return std::nullopt;
        }
        // Continues behind the closing braces in the input, so text that was filled in is never
        // searched for placeholders itself.
        at = close + 2;
    }
    return out;
}

} // namespace Tavrel::Content::SvgTemplate
