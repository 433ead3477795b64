/*
 * Writes small JSON templates to disk and checks what Resources::LoadTemplate makes of them.
 * WithArmComponent builds a fixed two-object tree with one slot for the text under test, so a case
 * differs from a loadable file in one place. A good file must come back as an object tree that can
 * be read, while a bad one must give a false result and a logged error saying where the problem
 * is. The tests depend on the ids in that tree, because references and duplicates are judged
 * against them.
 */
#include "Platform/Serialization/DataTestTypes.h"

#include "Platform/Loading/ObjectTree.h"
#include "Platform/Loading/Resources.h"
#include "Platform/Scene/SceneManager.h"

#include <gtest/gtest.h>

using namespace Platform;

namespace {

class TemplateTest : public DataTests::DataFixture {
protected:
    // A root "Root" with a child "Arm" whose one component is aComponent.
    std::string WithArmComponent(const std::string& aComponent, const std::string& aArmExtra = "") {
        // Ids 1 (Root), 2 (Root's Plain component) and 3 (Arm) are taken here, so a component
        // passed in needs 4 or higher unless a clash is wanted. The extra text lands straight
        // after Arm's id and must therefore begin with a comma. An empty component leaves an empty
        // "components" list, which is still valid JSON.
        return R"({"name": "Root", "id": 1, "components": [{"type": "DataTests.Plain", "id": 2}],
                   "children": [{"name": "Arm", "id": 3)" +
               aArmExtra + R"(, "components": [)" + aComponent + "]}]}";
    }
};

TEST_F(TemplateTest, ATemplateIsCheckedWholeWhenLoaded) {
    // The probe has id 4, so "peer" refers to the probe itself: a reference may point at the
    // component that holds it. Null is accepted both as a field value and as a list entry.
    Write("Resources/T/ok.template.json",
          WithArmComponent(R"({"type": "DataTests.Probe", "id": 4, "fields": {"label": "arm", "target": {"ref": 1},
                               "peer": {"ref": 4}, "pose": {"ref": 3}, "owner": null, "others": [{"ref": 1}, null]}})"));
    auto loaded = Resources::LoadTemplate("T/ok");
    ASSERT_TRUE(loaded) << Errors();
    EXPECT_EQ(loaded->name(), "ok");
    EXPECT_EQ(loaded->rootName(), "Root");
    // The size check must stop the test on failure, because the next line indexes the second
    // object. The root comes first and its child after it.
    ASSERT_EQ(loaded->tree().objects().size(), 2u);
    EXPECT_EQ(loaded->tree().objects()[1].path, "Root/Arm");
}

TEST_F(TemplateTest, ProblemsNameTheFileObjectComponentAndField) {
    const std::string file = "Resources/T/broken.template.json: ";
    struct Row {
        std::string text;
        std::string expected;
    };
    // Each row holds a whole file and a part of the message it must cause. Some rows leave out the
    // file prefix and check just the tail. List positions count from zero, so the bad entry after
    // a null is "others[1]".
    const std::vector<Row> rows = {
        {WithArmComponent(R"({"type": "DataTests.Nope"})"),
         file + "object \"Root/Arm\", field \"components[0]\": unknown component type \"DataTests.Nope\""},
        {WithArmComponent(R"({"type": "DataTests.Kinds"})"), "\"DataTests.Kinds\" is a data asset type, not a component"},
        {WithArmComponent(R"({"type": "DataTests.Probe", "fields": {"lable": "x"}})"),
         file + "object \"Root/Arm\", DataTests.Probe, field \"lable\": unknown field of DataTests.Probe"},
        {WithArmComponent(R"({"type": "DataTests.Probe", "fields": {"order": "first"}})"),
         file + "object \"Root/Arm\", DataTests.Probe, field \"order\": expected a whole number, got \"first\""},
        {WithArmComponent(R"({"type": "DataTests.Probe", "fields": {"target": {"ref": 9}}})"),
         "field \"target\": no object or component has the id 9 in this file"},
        {WithArmComponent(R"({"type": "DataTests.Probe", "fields": {"target": {"ref": 2}}})"),
         "field \"target\": the id 2 is a component (DataTests.Plain), not an object"},
        {WithArmComponent(R"({"type": "DataTests.Probe", "fields": {"peer": {"ref": 2}}})"),
         "field \"peer\": the id 2 is a DataTests.Plain, not a DataTests.Probe"},
        {WithArmComponent(R"({"type": "DataTests.Probe", "fields": {"peer": {"ref": 1}}})"),
         "field \"peer\": the object \"Root\" (id 1) has no DataTests.Probe"},
        {WithArmComponent(R"({"type": "DataTests.Probe", "fields": {"others": [null, {"ref": 0}]}})"),
         "field \"others[1]\": expected {\"ref\": id} with a positive id, or null"},
        {WithArmComponent(R"({"type": "DataTests.Plain", "enabled": false})"), "\"DataTests.Plain\" has no enabled switch"},
        {WithArmComponent("", R"(, "postion": [0, 1, 0])"), file + "object \"Root/Arm\": unknown key \"postion\" in an object"},
        {WithArmComponent("", R"(, "layer": 32)"), "object \"Root/Arm\", field \"layer\": a layer is 0..31, got 32"},
        {WithArmComponent("", R"(, "rotation": [0, 1])"), "object \"Root/Arm\", field \"rotation\": expected [x, y, z] Euler degrees or [x, y, z, w], got [0,1]"},
        {R"({"id": 1})", file + "an object needs a \"name\" text"},
        {R"([1, 2])", file + "expected an object node"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text);
        // Without this, errors of earlier rows would still be counted and the check for exactly
        // one error would fail from the second row on.
        logs.clear();
        Write("Resources/T/broken.template.json", row.text);
        EXPECT_FALSE(Resources::LoadTemplate("T/broken"));
        const auto errors = Messages(LogType::Error);
        ASSERT_EQ(errors.size(), 1u) << Errors();
        EXPECT_NE(errors[0].find(row.expected), std::string::npos) << errors[0];
    }
    // Nothing of a failed file was made.
    EXPECT_EQ(SceneManager::sceneCount(), 0u);
    // The rows reuse one resource name, so a failed load must leave no cache entry behind.
    EXPECT_EQ(Resources::CachedCount(), 0u);
}

TEST_F(TemplateTest, AnIdUsedTwiceIsAnError) {
    // Id 1 already belongs to Root. The message names Root/Arm, the object where the second use is
    // found.
    Write("Resources/T/twice.template.json", WithArmComponent(R"({"type": "DataTests.Plain", "id": 1})"));
    EXPECT_FALSE(Resources::LoadTemplate("T/twice"));
    EXPECT_NE(Errors().find("Resources/T/twice.template.json: object \"Root/Arm\": the id 1 is used twice in this file"),
              std::string::npos)
        << Errors();
}

} // namespace
