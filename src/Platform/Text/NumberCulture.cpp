/*
 * Supplies three fixed cultures, each built on first use and then shared, and the changeable
 * current one. The current culture lives in the active Context, so switching contexts switches the
 * culture too.
 */
#include "Platform/Text/NumberCulture.h"

#include "Platform/Core/Context.h"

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
struct CultureState {
    NumberCulture current = NumberCulture::Invariant();
};

NumberCulture& CurrentCulture() { return Context::Current().Get<CultureState>().current; }
} // namespace

// Refers to the stored value itself, which SetCurrent and Reset overwrite in place; a caller that
// needs the old culture afterwards must copy it first.
const NumberCulture& Culture::Current() { return CurrentCulture(); }
void Culture::SetCurrent(const NumberCulture& aCulture) { CurrentCulture() = aCulture; }
void Culture::Reset() { CurrentCulture() = NumberCulture::Invariant(); }

} // namespace Platform
