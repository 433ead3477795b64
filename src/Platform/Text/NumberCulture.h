#pragma once
// The number conventions of a culture, as far as this game writes and reads numbers: decimal and
// group separators, signs, currency symbol and the symbols of the special values.
//
// Culture::Current() is the device culture that C#-style formatting uses by default (the
// framework writes its numbers in it); it is the invariant culture unless set, and tests set a
// comma culture to check that numbers survive a decimal comma. Nothing here consults the C or
// C++ locale.
#include <string>

namespace Platform {

struct NumberCulture {
    std::string name;
    std::string decimalSeparator = ".";
    std::string groupSeparator = ",";
    std::string negativeSign = "-";
    std::string positiveSign = "+";
    std::string currencySymbol = "\xC2\xA4"; // the generic currency sign
    std::string nanSymbol = "NaN";
    std::string positiveInfinitySymbol = "Infinity";
    std::string negativeInfinitySymbol = "-Infinity";

    // "." decimals, "," groups.
    static const NumberCulture& Invariant();
    // As Invariant, with "$" as currency symbol ("en-US" number rules).
    static const NumberCulture& EnUs();
    // A decimal-comma culture ("," decimals, "." groups, euro sign), like most of Europe.
    static const NumberCulture& CommaDecimal();
};

class Culture {
public:
    // The device's current culture (Invariant until set).
    static const NumberCulture& Current();
    static void SetCurrent(const NumberCulture& aCulture);
    static const NumberCulture& Invariant() { return NumberCulture::Invariant(); }
    // Back to the invariant culture (the culture of a fresh context).
    static void Reset();
};

} // namespace Platform
