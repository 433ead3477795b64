#include "Platform/Text/NumberCulture.h"

#include "Platform/Core/StaticState.h"

namespace Platform {

const NumberCulture& NumberCulture::Invariant() {
    static const NumberCulture culture = [] {
        NumberCulture c;
        c.name = "";
        return c;
    }();
    return culture;
}

const NumberCulture& NumberCulture::EnUs() {
    static const NumberCulture culture = [] {
        NumberCulture c;
        c.name = "en-US";
        c.currencySymbol = "$";
        return c;
    }();
    return culture;
}

const NumberCulture& NumberCulture::CommaDecimal() {
    static const NumberCulture culture = [] {
        NumberCulture c;
        c.name = "de-DE";
        c.decimalSeparator = ",";
        c.groupSeparator = ".";
        c.currencySymbol = "\xE2\x82\xAC";
        return c;
    }();
    return culture;
}

namespace {
NumberCulture& CurrentCulture() {
    static NumberCulture current = NumberCulture::Invariant();
    static const bool registered = [] {
        RegisterStaticReset("Platform::Culture", [] { Culture::Reset(); });
        return true;
    }();
    (void)registered;
    return current;
}
} // namespace

const NumberCulture& Culture::Current() { return CurrentCulture(); }
void Culture::SetCurrent(const NumberCulture& aCulture) { CurrentCulture() = aCulture; }
void Culture::Reset() { CurrentCulture() = NumberCulture::Invariant(); }

} // namespace Platform
