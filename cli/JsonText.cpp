/*
 * Builds JSON values and writes them as indented text. The scalar factories turn their value into
 * finished JSON text at once, while Array and Object keep their children, which Text writes by
 * calling itself one level deeper. String values and object keys are escaped by the same Quoted.
 */
#include "JsonText.h"

#include "tariff/TextConversions.h"

namespace {

constexpr int IndentSpaces = 4;
constexpr char16_t FirstPrintable = 0x20;

QString Quoted(const QString& text) {
    QString quoted = QStringLiteral("\"");
    for (const QChar c : text) {
        switch (c.unicode()) {
        case u'"':
            quoted += QStringLiteral("\\\"");
            break;
        case u'\\':
            quoted += QStringLiteral("\\\\");
            break;
        case u'\n':
            quoted += QStringLiteral("\\n");
            break;
        case u'\r':
            quoted += QStringLiteral("\\r");
            break;
        case u'\t':
            quoted += QStringLiteral("\\t");
            break;
        default:
            if (c.unicode() < FirstPrintable) {
                quoted += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QChar(u'0'));
            } else {
                quoted += c;
            }
        }
    }
    return quoted + u'"';
}

QString Indent(int depth) {
    return QString(depth * IndentSpaces, u' ');
}

} // namespace

JsonValue JsonValue::String(const QString& text) {
    JsonValue value;
    value.scalar_ = Quoted(text);
    return value;
}

JsonValue JsonValue::Integer(qint64 number) {
    JsonValue value;
    value.scalar_ = QString::number(number);
    return value;
}

JsonValue JsonValue::Count(quint64 number) {
    JsonValue value;
    value.scalar_ = QString::number(number);
    return value;
}

JsonValue JsonValue::Bool(bool truth) {
    JsonValue value;
    value.scalar_ = truth ? QStringLiteral("true") : QStringLiteral("false");
    return value;
}

// The text goes in without quotes, so PlainMoneyText has to give a form that JSON reads as a
// number.
JsonValue JsonValue::Money(qint64 hundredths) {
    JsonValue value;
    value.scalar_ = PlainMoneyText(hundredths);
    return value;
}

JsonValue JsonValue::Array(std::vector<JsonValue> items) {
    JsonValue value;
    value.kind_ = Kind::Array;
    value.items_ = std::move(items);
    return value;
}

// keys_ and items_ grow together, so that keys_[i] names items_[i] in Text. A key given twice is
// written twice.
JsonValue JsonValue::Object(Members members) {
    JsonValue value;
    value.kind_ = Kind::Object;
    for (auto& [key, member] : members) {
        value.keys_.push_back(key);
        value.items_.push_back(std::move(member));
    }
    return value;
}

QString JsonValue::Text(int depth) const {
    if (kind_ == Kind::Scalar) {
        return scalar_;
    }
    const bool object = kind_ == Kind::Object;
    const QString open = object ? QStringLiteral("{") : QStringLiteral("[");
    const QString close = object ? QStringLiteral("}") : QStringLiteral("]");
    // An empty array or object stays on one line, as [] or {}.
    if (items_.empty()) {
        return open + close;
    }
    QString text = open + u'\n';
    for (std::size_t i = 0; i < items_.size(); ++i) {
        text += Indent(depth + 1);
        if (object) {
            text += Quoted(keys_[i]) + QStringLiteral(": ");
        }
        text += items_[i].Text(depth + 1);
        // The last item gets no comma, which JSON would not accept there.
        text += i + 1 < items_.size() ? QStringLiteral(",\n") : QStringLiteral("\n");
    }
    // No line end follows the closing bracket, since the enclosing value adds its comma first; an
    // array of 1 at depth 0 gives "[", "    1" and "]" on three lines.
    return text + Indent(depth) + close;
}
