#pragma once

#include <QRegularExpression>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace vantor {

// Which recorded text of a window a rule looks at.
enum class TagRuleField { App, Title, Either };

// "A window whose <field> contains <text> counts for tag <tagId>", as stored in `tag_rules`. A
// text written between slashes (`/inv(oice)?\s+\d+/`) is a regular expression; either way the
// match ignores case and may lie anywhere in the field.
struct TagRule {
    TagRuleField field = TagRuleField::Either;
    QString text;
    std::int64_t tagId = 0;

    bool operator==(const TagRule&) const = default;
};

// The field as stored ("app", "title", "either"), and back (none for any other text).
QString tagRuleFieldName(TagRuleField field);
std::optional<TagRuleField> tagRuleFieldFromName(const QString& name);

// Why a text cannot be a rule's: it is empty (blank, or an empty expression, which would match
// every window), or an expression that does not compile (Qt's reason and the offset in the
// expression).
struct TagRuleTextProblem {
    enum class Kind { Empty, InvalidExpression };
    Kind kind = Kind::Empty;
    QString reason;
    qsizetype offset = -1;

    bool operator==(const TagRuleTextProblem&) const = default;
};
std::optional<TagRuleTextProblem> checkTagRuleText(const QString& text);

// The rules compiled once, in their order: the first that matches a window wins. A rule whose
// text has a problem never matches.
class TagRuleMatcher {
  public:
    explicit TagRuleMatcher(const std::vector<TagRule>& rules);

    // The index of the first rule matching the window, or none.
    std::optional<std::size_t> ruleFor(const QString& app, const QString& title) const;
    // The tag of the first rule matching the window, or none.
    std::optional<std::int64_t> tagFor(const QString& app, const QString& title) const;
    // Whether the rule at `index` matches the window, whatever the rules before it say.
    bool matches(std::size_t index, const QString& app, const QString& title) const;

    std::size_t size() const { return _rules.size(); }

  private:
    struct Compiled {
        TagRuleField field;
        QString text;                                  // a plain text; empty for an expression
        std::optional<QRegularExpression> expression;  // set for a text between slashes
        std::int64_t tagId;
        bool valid;
    };
    static bool contains(const Compiled& rule, const QString& value);

    std::vector<Compiled> _rules;
};

}  // namespace vantor
