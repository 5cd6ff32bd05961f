/*
 * Measures the contrast between two colours and shifts text colours until they reach
 * ReadableContrast. ContrastRatio compares two luminances, Readable steps one colour towards black
 * or white, and WithReadableText applies both to the text roles of a palette. The disabled group
 * is left as it is.
 */
#include "ui/common/ReadableColour.h"

#include <algorithm>
#include <cmath>

namespace {

// Undoes the sRGB transfer curve, since the luminance weights hold for linear light only; channel
// runs from 0 to 1.
double Linear(double channel) {
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

double Luminance(const QColor& colour) {
    return 0.2126 * Linear(colour.redF()) + 0.7152 * Linear(colour.greenF()) +
           0.0722 * Linear(colour.blueF());
}

QColor Towards(const QColor& from, const QColor& to, double share) {
    const auto mix = [share](double a, double b) {
        return static_cast<float>(a + (b - a) * share);
    };
    return QColor::fromRgbF(mix(from.redF(), to.redF()), mix(from.greenF(), to.greenF()),
                            mix(from.blueF(), to.blueF()));
}

struct TextOnGround {
    QPalette::ColorRole text;
    QPalette::ColorRole ground;
};

// Header labels are drawn on the button colour by some styles and on the window's by others.
constexpr TextOnGround TextRoles[] = {{QPalette::Text, QPalette::Base},
                                      {QPalette::WindowText, QPalette::Window},
                                      {QPalette::ButtonText, QPalette::Button},
                                      {QPalette::ButtonText, QPalette::Window}};

} // namespace

double ContrastRatio(const QColor& one, const QColor& other) {
    const double a = Luminance(one);
    const double b = Luminance(other);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

QColor Readable(const QColor& wanted, const QColor& ground) {
    if (ContrastRatio(wanted, ground) >= ReadableContrast) {
        return wanted;
    }
    // At 0.18 white gives 1.05 / 0.23 = 4.57 and black 0.23 / 0.05 = 4.6, so the end chosen here
    // passes 4.5 on its ground.
    const QColor end = Luminance(ground) < 0.18 ? QColor(Qt::white) : QColor(Qt::black);
    constexpr int Steps = 20;
    // Steps of 5 percent; the twentieth would be the end colour itself, which is returned below.
    for (int step = 1; step < Steps; ++step) {
        const QColor shade = Towards(wanted, end, static_cast<double>(step) / Steps);
        if (ContrastRatio(shade, ground) >= ReadableContrast) {
            return shade;
        }
    }
    return end;
}

QPalette WithReadableText(QPalette palette) {
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        for (const TextOnGround& pair : TextRoles) {
            const QColor ground = palette.color(group, pair.ground);
            QColor text = palette.color(group, pair.text);
            if (ContrastRatio(text, ground) < ReadableContrast) {
                // Active runs first, so an inactive text starts from the active colour already
                // corrected and is shifted further only where its own ground needs it.
                text = Readable(palette.color(QPalette::Active, pair.text), ground);
                palette.setColor(group, pair.text, text);
            }
        }
    }
    return palette;
}
