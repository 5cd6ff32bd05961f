#pragma once

#include <QString>
#include <QtGlobal>
#include <utility>
#include <vector>

// A JSON value as the batch front end writes its documents: objects keep their members in the
// order given, and amounts are numbers with two decimals (7.00), which QJsonDocument, writing
// the shortest form of a double, cannot give.
class JsonValue {
public:
    using Members = std::vector<std::pair<QString, JsonValue>>;

    static JsonValue String(const QString& text);
    static JsonValue Integer(qint64 number);
    // A count that may pass the largest signed integer, such as bytes.
    static JsonValue Count(quint64 number);
    static JsonValue Bool(bool value);
    // An amount in hundredths of the currency.
    static JsonValue Money(qint64 hundredths);
    static JsonValue Array(std::vector<JsonValue> items);
    static JsonValue Object(Members members);

    // Indented by four spaces a level, ending with a line end at the top.
    QString Document() const { return Text(0) + u'\n'; }

private:
    enum class Kind { Scalar, Array, Object };

    QString Text(int depth) const;

    Kind kind_ = Kind::Scalar;
    QString scalar_; // the value as JSON text
    std::vector<JsonValue> items_;
    std::vector<QString> keys_; // of an object, one for each item
};
