#include "tariff/TextConversions.h"

QString MoneyText(qint64 amount) {
    const quint64 magnitude =
        amount < 0 ? quint64{0} - static_cast<quint64>(amount) : static_cast<quint64>(amount);
    QString text = QString::number(magnitude / 100).rightJustified(2, u'0') + u'.' +
                   QString::number(magnitude % 100).rightJustified(2, u'0');
    return amount < 0 ? u'-' + text : text;
}
