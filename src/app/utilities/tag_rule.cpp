#include "utilities/tag_rule.h"

namespace vantor {

namespace {
bool isExpression(const QString& text) {
    return text.size() >= 2 && text.startsWith(QLatin1Char('/')) && text.endsWith(QLatin1Char('/'));
}

QString expressionOf(const QString& text) {
    return text.mid(1, text.size() - 2);
}
}  // namespace

QString tagRuleFieldName(TagRuleField field) {
    switch (field) {
        case TagRuleField::App:
            return QStringLiteral("app");
        case TagRuleField::Title:
            return QStringLiteral("title");
        case TagRuleField::Either:
            break;
    }
    return QStringLiteral("either");
}

std::optional<TagRuleField> tagRuleFieldFromName(const QString& name) {
    for (const TagRuleField field :
         {TagRuleField::App, TagRuleField::Title, TagRuleField::Either}) {
        if (name == tagRuleFieldName(field)) return field;
    }
    return std::nullopt;
}

std::optional<TagRuleTextProblem> checkTagRuleText(const QString& text) {
    using Kind = TagRuleTextProblem::Kind;
    if (!isExpression(text)) {
        if (text.trimmed().isEmpty()) return TagRuleTextProblem{Kind::Empty, {}, -1};
        return std::nullopt;
    }
    const QString pattern = expressionOf(text);
    if (pattern.isEmpty()) return TagRuleTextProblem{Kind::Empty, {}, -1};
    const QRegularExpression expression(pattern);
    if (!expression.isValid()) {
        return TagRuleTextProblem{Kind::InvalidExpression, expression.errorString(),
                                  expression.patternErrorOffset()};
    }
    return std::nullopt;
}

TagRuleMatcher::TagRuleMatcher(const std::vector<TagRule>& rules) {
    _rules.reserve(rules.size());
    for (const TagRule& rule : rules) {
        Compiled compiled{rule.field, {}, std::nullopt, rule.tagId, !checkTagRuleText(rule.text)};
        if (isExpression(rule.text)) {
            compiled.expression.emplace(expressionOf(rule.text),
                                        QRegularExpression::CaseInsensitiveOption |
                                            QRegularExpression::UseUnicodePropertiesOption);
            // Compiled here rather than at the first match, so the report's loop stays lean.
            compiled.expression->optimize();
        } else {
            compiled.text = rule.text;
        }
        _rules.push_back(std::move(compiled));
    }
}

bool TagRuleMatcher::contains(const Compiled& rule, const QString& value) {
    if (rule.expression) return rule.expression->match(value).hasMatch();
    return value.contains(rule.text, Qt::CaseInsensitive);
}

bool TagRuleMatcher::matches(std::size_t index, const QString& app, const QString& title) const {
    if (index >= _rules.size()) return false;
    const Compiled& rule = _rules[index];
    if (!rule.valid) return false;
    switch (rule.field) {
        case TagRuleField::App:
            return contains(rule, app);
        case TagRuleField::Title:
            return contains(rule, title);
        case TagRuleField::Either:
            break;
    }
    return contains(rule, app) || contains(rule, title);
}

std::optional<std::size_t> TagRuleMatcher::ruleFor(const QString& app, const QString& title) const {
    for (std::size_t i = 0; i < _rules.size(); ++i) {
        if (matches(i, app, title)) return i;
    }
    return std::nullopt;
}

std::optional<std::int64_t> TagRuleMatcher::tagFor(const QString& app, const QString& title) const {
    const std::optional<std::size_t> index = ruleFor(app, title);
    if (!index) return std::nullopt;
    return _rules[*index].tagId;
}

}  // namespace vantor
