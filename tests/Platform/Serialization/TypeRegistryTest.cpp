/*
 * Checks how C++ types become registry entries with dotted names, and how an entry is found again
 * by its name or by its type. Register has to run before a lookup can return an entry, and a type
 * that breaks the rules on names or field keys must throw there.
 */
#include "DataTestTypes.h"

#include "Platform/Core/Context.h"
#include "Platform/Serialization/TypeName.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace Platform;

namespace {
class Hidden : public Component {};
} // namespace

namespace DataTests {
// Both entries point at the same member, so the repeated key "a" is the one thing that makes
// registration fail.
class Twice : public Component {
public:
    int a = 0;
    static constexpr auto kFields = std::tuple{Field{"a", &Twice::a}, Field{"a", &Twice::a}};
};
} // namespace DataTests

namespace Other::DataTests {
// Shares its last two name parts with DataTests::Probe, so the outer namespace alone keeps the two
// apart.
class Probe : public Component {};
} // namespace Other::DataTests

namespace {

TEST(TypeRegistryTest, NamesAreTheQualifiedClassNamesWithDots) {
    EXPECT_EQ(QualifiedTypeName<DataTests::Probe>(), "DataTests.Probe");
    EXPECT_EQ(QualifiedTypeName<Other::DataTests::Probe>(), "Other.DataTests.Probe");
    EXPECT_EQ(QualifiedTypeName<Transform>(), "Platform.Transform");
}

TEST(TypeRegistryTest, RegisteringIsIdempotentAndFindsByNameAndType) {
    const TypeInfo& first = TypeRegistry::Register<DataTests::Probe>();
    const TypeInfo& again = TypeRegistry::Register<DataTests::Probe>();
    // Compares addresses: a second Register must hand back the same entry, not an equal copy.
    EXPECT_EQ(&first, &again);
    EXPECT_EQ(TypeRegistry::Find("DataTests.Probe"), &first);
    EXPECT_EQ(TypeRegistry::Find<DataTests::Probe>(), &first);
    EXPECT_EQ(first.kind, TypeKind::Component);
    ASSERT_NE(first.FindField("target"), nullptr);
    EXPECT_EQ(first.FindField("nothing"), nullptr);
    EXPECT_EQ(TypeRegistry::Register<DataTests::Kinds>().kind, TypeKind::Asset);
    // Distinct namespaces give distinct names.
    EXPECT_EQ(TypeRegistry::Register<Other::DataTests::Probe>().name, "Other.DataTests.Probe");
}

TEST(TypeRegistryTest, ProgrammingErrorsThrowAtRegistration) {
    EXPECT_THROW(TypeRegistry::Register<Hidden>(), std::logic_error);          // unnamed namespace
    EXPECT_THROW(TypeRegistry::Register<DataTests::Twice>(), std::logic_error); // one key twice
    // A registration that threw must leave no entry behind.
    EXPECT_EQ(TypeRegistry::Find<Hidden>(), nullptr);
}

TEST(TypeRegistryTest, RegistrationsOutliveTheStaticsReset) {
    TypeRegistry::Register<DataTests::Plain>();
    Platform::Context::Current().Reset();
    EXPECT_NE(TypeRegistry::Find("DataTests.Plain"), nullptr);
}

} // namespace
