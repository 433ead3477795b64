/*
 * Checks the JSON value of one field for shape and range and turns it into a plain C++ value for
 * the FieldCodec templates and ReadFieldTable. The scalar readers are the base: lists, rotations,
 * colours and curves are built from ReadFloat, so they share its range check. A wrong value ends
 * in aContext.Fail, which does not return, so the code after a check relies on it having held.
 */
#include "Platform/Serialization/FieldCodec.h"

#include "Platform/Math/QuaternionMath.h"

#include <cmath>
#include <limits>

namespace Platform::Detail {
namespace {
std::string Got(const Json& aValue) { return ", got " + DescribeJson(aValue); }
} // namespace

bool ReadBool(const Json& aValue, ReadContext& aContext) {
    if (!aValue.is_boolean()) aContext.Fail("expected true or false" + Got(aValue));
    return aValue.get<bool>();
}

// aMin and aMax are the limits of the target type. A value above the long long range comes back
// wrapped, and the caller's cast to its unsigned type restores it: 18446744073709551615 is
// returned as -1.
long long ReadInteger(const Json& aValue, ReadContext& aContext, long long aMin, unsigned long long aMax) {
    // Tested first because is_number_integer is also true for unsigned values, and reading a large
    // one as long long would make it negative.
    if (aValue.is_number_unsigned()) {
        const auto v = aValue.get<unsigned long long>();
        if (v > aMax) aContext.Fail("the whole number " + DescribeJson(aValue) + " is out of range");
        return static_cast<long long>(v);
    }
    if (aValue.is_number_integer()) {
        const auto v = aValue.get<long long>();
        // The v > 0 test guards the cast: -1 as unsigned would exceed any smaller aMax and be
        // refused.
        if (v < aMin || (v > 0 && static_cast<unsigned long long>(v) > aMax))
            aContext.Fail("the whole number " + DescribeJson(aValue) + " is out of range");
        return v;
    }
    aContext.Fail("expected a whole number" + Got(aValue));
}

double ReadNumber(const Json& aValue, ReadContext& aContext) {
    if (!aValue.is_number()) aContext.Fail("expected a number" + Got(aValue));
    const double value = aValue.get<double>();
    if (!std::isfinite(value)) aContext.Fail("the number " + DescribeJson(aValue) + " is out of range");
    return value;
}

float ReadFloat(const Json& aValue, ReadContext& aContext) {
    const double value = ReadNumber(aValue, aContext);
    // Checked before narrowing, as casting a double beyond the float range is undefined; 1e39 is
    // refused here.
    if (std::fabs(value) > static_cast<double>(std::numeric_limits<float>::max()))
        aContext.Fail("the number " + DescribeJson(aValue) + " is out of range for a float");
    return static_cast<float>(value);
}

// aOut needs room for aCount floats. The size is checked before anything is written, but a bad
// later entry fails with the earlier ones already stored.
void ReadFloats(const Json& aValue, ReadContext& aContext, float* aOut, std::size_t aCount, const char* aWhat) {
    if (!aValue.is_array() || aValue.size() != aCount) aContext.Fail(std::string("expected ") + aWhat + Got(aValue));
    for (std::size_t i = 0; i < aCount; ++i) {
        if (!aValue[i].is_number()) aContext.Fail(std::string("expected ") + aWhat + " of numbers" + Got(aValue));
        aOut[i] = ReadFloat(aValue[i], aContext);
    }
}

Quaternion ReadQuaternion(const Json& aValue, ReadContext& aContext) {
    if (aValue.is_array() && aValue.size() == 3) {
        float e[3];
        ReadFloats(aValue, aContext, e, 3, "[x, y, z] Euler degrees");
        return QuaternionMath::Euler(e[0], e[1], e[2]);
    }
    // Any value that is not a list of three comes here, so the message names both accepted forms.
    float q[4];
    ReadFloats(aValue, aContext, q, 4, "[x, y, z] Euler degrees or [x, y, z, w]");
    const Quaternion out = QuaternionMath::FromXYZW(q[0], q[1], q[2], q[3]);
    const float length2 = q[0] * q[0] + q[1] * q[1] + q[2] * q[2] + q[3] * q[3];
    // Normalizing needs a usable length. [0, 0, 0, 2] has squared length 4 and passes; four zeros
    // give 0, and entries of 1e20 overflow the float square to infinity.
    if (!(length2 > 0.0f) || !std::isfinite(length2)) aContext.Fail("a rotation needs a non-zero quaternion" + Got(aValue));
    return QuaternionMath::Normalize(out);
}

Color ReadColor(const Json& aValue, ReadContext& aContext) {
    // Alpha starts at 1 and the three-number form leaves it so. Components are not limited to
    // 0..1.
    float c[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    if (aValue.is_array() && aValue.size() == 3)
        ReadFloats(aValue, aContext, c, 3, "[r, g, b] or [r, g, b, a]");
    else
        ReadFloats(aValue, aContext, c, 4, "[r, g, b] or [r, g, b, a]");
    return Color(c[0], c[1], c[2], c[3]);
}

AnimationCurve ReadCurve(const Json& aValue, ReadContext& aContext) {
    if (!aValue.is_array()) aContext.Fail("expected a list of keys" + Got(aValue));
    std::vector<Keyframe> keys;
    keys.reserve(aValue.size());
    for (std::size_t i = 0; i < aValue.size(); ++i) {
        FieldScope scope(aContext, i);
        const Json& key = aValue[i];
        if (!key.is_object()) aContext.Fail("expected a key {\"time\", \"value\", \"inTangent\", \"outTangent\"}" + Got(key));
        Keyframe k;
        // Flags rather than a test of the values, since 0 is a valid time and value.
        bool hasTime = false, hasValue = false;
        for (auto it = key.begin(); it != key.end(); ++it) {
            FieldScope inner(aContext, it.key());
            // Read before the key is recognised, so an unknown key holding a text is reported as a
            // wrong number.
            const float v = ReadFloat(it.value(), aContext);
            if (it.key() == "time") {
                k.time = v;
                hasTime = true;
            } else if (it.key() == "value") {
                k.value = v;
                hasValue = true;
            } else if (it.key() == "inTangent") {
                k.inTangent = v;
            } else if (it.key() == "outTangent") {
                k.outTangent = v;
            } else {
                aContext.Fail("unknown key (a curve key has time, value, inTangent, outTangent)");
            }
        }
        if (!hasTime || !hasValue) aContext.Fail("a curve key needs \"time\" and \"value\"");
        keys.push_back(k);
    }
    // Keys are passed on in file order, unsorted here; an empty list gives a curve made from no
    // keys.
    return AnimationCurve(std::move(keys));
}

const Json& ExpectArray(const Json& aValue, ReadContext& aContext) {
    if (!aValue.is_array()) aContext.Fail("expected a list" + Got(aValue));
    return aValue;
}

const Json& ExpectObject(const Json& aValue, ReadContext& aContext, const std::string& aTypeName) {
    if (!aValue.is_object()) aContext.Fail("expected the fields of " + aTypeName + " as {...}" + Got(aValue));
    return aValue;
}

// The result refers to the string inside aValue, so it must not outlive the document.
const std::string& ExpectString(const Json& aValue, ReadContext& aContext, const char* aWhat) {
    if (!aValue.is_string()) aContext.Fail(std::string("expected ") + aWhat + Got(aValue));
    return aValue.get_ref<const std::string&>();
}

int ReadRefId(const Json& aValue, ReadContext& aContext) {
    if (aValue.is_null()) return 0;
    if (aValue.is_object() && aValue.size() == 1 && aValue.contains("ref")) {
        const Json& id = aValue["ref"];
        // Ids start at 1, which keeps 0 free to mean null. An unsigned id too large for long long
        // turns negative and fails the first comparison.
        if (id.is_number_integer() && id.get<long long>() > 0 && id.get<long long>() <= std::numeric_limits<int>::max())
            return static_cast<int>(id.get<long long>());
    }
    aContext.Fail("expected {\"ref\": id} with a positive id, or null" + Got(aValue));
}

void FailEnum(const Json& aValue, ReadContext& aContext, const std::string& aTypeName,
              const std::vector<std::string_view>& aNames) {
    std::string list;
    for (const auto& n : aNames) {
        if (!list.empty()) list += ", ";
        list += n;
    }
    aContext.Fail(DescribeJson(aValue) + " is not a value of " + aTypeName + " (" + list + ")");
}

void FailUnknownField(std::string_view aKey, ReadContext& aContext, const std::string& aTypeName) {
    // ReadFieldTable opens a scope only for keys it finds in the table, so the unknown key is
    // added to the error's place here.
    FieldScope scope(aContext, aKey);
    aContext.Fail("unknown field of " + aTypeName);
}

} // namespace Platform::Detail
