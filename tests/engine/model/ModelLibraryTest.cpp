/*
 * Checks the library that holds models by name and builds them into a scene. A hand-made model of
 * three nodes is added, instantiated under a station object and looked up again by part and by
 * mesh name. Other tests cover a model that was not added, malformed mesh names and files that
 * cannot be used.
 */
#include "engine/model/ModelLibrary.h"

#include <filesystem>
#include <fstream>

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "tests/support/SceneFixture.h"

using namespace engine;

namespace {

class ModelLibraryTest : public testing_support::SceneFixture {
protected:
    // The library is static and outlasts a test; a grinder left in it would be found by the test
    // that expects it absent.
    ~ModelLibraryTest() override { ModelLibrary::Clear(); }

    // A grinder of a housing with a joint "Teeth" holding a roller.
    static Model Grinder()
    {
        Model m;
        m.name = "grinder";
        m.meshes.resize(2);
        m.meshes[0].vertices.resize(3);
        m.meshes[1].vertices.resize(3);
        // Each node is a name, a parent index, a mesh index and a position relative to its parent,
        // with -1 for none.
        m.nodes.push_back({"Housing", -1, 0, {0, 0.75f, 0}});
        m.nodes.push_back({"Teeth", 0, -1, {0, 1, 0}});
        m.nodes.push_back({"Roller", 1, 1, {0.2f, 0, 0}});
        return m;
    }
};

TEST_F(ModelLibraryTest, InstantiateBuildsThePartsAsObjectsTheGameFindsByName)
{
    ModelLibrary::Add(Grinder());
    auto paint = std::make_shared<Material>();
    GameObject& station = scene().CreateObject("MetalGrinder");
    GameObject* model = ModelLibrary::Instantiate(station, "grinder", paint);
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->name, "grinder");
    EXPECT_EQ(model->parent(), &station);

    Transform* teeth = ModelLibrary::FindPart(station, "Teeth");
    Transform* roller = ModelLibrary::FindPart(station, "Roller");
    ASSERT_NE(teeth, nullptr);
    ASSERT_NE(roller, nullptr);
    EXPECT_EQ(roller->parent(), teeth);
    EXPECT_EQ(ModelLibrary::FindPart(station, "Hopper"), nullptr);
    // 0.75 from the housing plus 1 from the teeth, with the station at height 0.
    EXPECT_NEAR(roller->position().y, 1.75f, 1e-5);   // placed under its parents
    EXPECT_EQ(teeth->gameObject().GetComponent<MeshRenderer>(), nullptr);   // a bare joint draws nothing

    auto* housing = ModelLibrary::FindPart(station, "Housing")->gameObject().GetComponent<MeshRenderer>();
    auto* rollerLook = roller->gameObject().GetComponent<MeshRenderer>();
    ASSERT_NE(housing, nullptr);
    ASSERT_NE(rollerLook, nullptr);
    EXPECT_EQ(rollerLook->mesh, MeshKind::Named);
    // The number after the # is the index of the mesh, 1, not that of the node, which is 2.
    EXPECT_EQ(rollerLook->meshName, "grinder#1");
    EXPECT_EQ(rollerLook->sharedMaterial(), paint);
    EXPECT_TRUE(housing->castShadows);      // every part throws its own shadow in the sun's map
    EXPECT_TRUE(rollerLook->castShadows);
    // Compares addresses: the name leads to the library's own mesh, not to a copy.
    EXPECT_EQ(ModelLibrary::FindMesh(rollerLook->meshName), &ModelLibrary::Find("grinder")->meshes[1]);
}

TEST_F(ModelLibraryTest, AModelThatIsNotLoadedBuildsNothing)
{
    GameObject& station = scene().CreateObject("MetalGrinder");
    EXPECT_EQ(ModelLibrary::Instantiate(station, "grinder", nullptr), nullptr);
    // A refused model must not leave a half-built object under the station.
    EXPECT_TRUE(station.children().empty());
    ModelLibrary::Add(Grinder());
    // The grinder has meshes 0 and 1, so 2 is one past the end. The others have a negative, absent
    // or trailing-letter number, no # at all, or an unknown model.
    for (const char* name : {"grinder#2", "grinder#-1", "grinder#", "grinder#1x", "grinder", "other#0"})
        EXPECT_EQ(ModelLibrary::FindMesh(name), nullptr) << name;
}

TEST_F(ModelLibraryTest, LoadNamesTheFileThatIsMissingOrBroken)
{
    const auto folder = std::filesystem::temp_directory_path() / "model-library-test";
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "broken.glb") << "glTF but not really";
    std::string fault;
    EXPECT_FALSE(ModelLibrary::Load(folder.string(), {"absent"}, fault));
    EXPECT_EQ(fault, "the model '" + (folder / "absent.glb").string() + "' cannot be used: no such file");
    EXPECT_FALSE(ModelLibrary::Load(folder.string(), {"broken"}, fault));
    // Only the start is compared, since the reader adds its own detail after it.
    EXPECT_EQ(fault.rfind("the model '" + (folder / "broken.glb").string() + "' cannot be used: not a readable glTF file", 0), 0u) << fault;
    // Neither failed load may leave an entry behind.
    EXPECT_TRUE(ModelLibrary::empty());
}

}  // namespace
