/*
 * Exercises meshes, textures, pictures, materials and shaders: rays against mesh colliders,
 * encoded forms read back, JPEG decoding, a renderer's own materials, and the errors raised by
 * faulty text. The shader tests put their text into ShaderLibrary, which is reached through static
 * calls and not owned by the fixture, so they end by replacing that text with an empty one. Tests
 * that compile shaders or ask for programs first create an OffscreenGraphics and keep it alive to
 * their end.
 */
#include <gmock/gmock.h>
#include <stb_image_write.h>

#include "engine/core/Node.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "engine/render/ShaderProgram.h"
#include "support/RenderTest.h"

namespace {

using testing::HasSubstr;
using testing::ThrowsMessage;

class Resources : public WorldTest {
protected:
    Resources() { ShaderLibrary::AddFolder("content/shaders"); }
};

TEST_F(Resources, RaysFindTheNearestFrontFaceThroughAnyTransform) {
    const auto add = [](const char* yaml) {
        const auto object = Spawn(yaml);
        object->AddComponent<MeshRenderer>()->SetMesh(Mesh::Quad());
        return object->AddComponent<MeshCollider>();
    };
    // Turned flat, the floor lies at y = 0 and spans x from -50 to 50 and z from -10 to 10. The
    // shelf lies at y = 4, and its negative x scale mirrors it, which reverses the winding of its
    // triangles in the world; its upper side must count as the front all the same.
    const auto floor = add("Floor: { rotation: [90, 0, 0], scale: [100, 20, 3] }");
    const auto shelf = add("Shelf: { position: [0, 4, 0], rotation: [90, 0, 0], scale: [-2, 2, 2] }");

    // Both quads are under this ray. The shelf is nearer, at 10 - 4 = 6, and its normal must point
    // up in spite of the mirroring.
    const auto hit = MeshCollider::RaycastScene({{0, 10, 0}, Vector3::Down});
    ASSERT_TRUE(hit) << "on the edge between two triangles";
    EXPECT_EQ(hit->collider, shelf);
    EXPECT_NEAR(hit->distance, 6, 1e-4f);
    EXPECT_NEAR(hit->normal.y, 1, 1e-4f);
    // These two points lie on opposite sides of the quad's diagonal, and both are well clear of
    // the shelf, which spans -1 to 1 in x and z.
    EXPECT_EQ(MeshCollider::RaycastScene({{-40, 10, 9}, Vector3::Down}).value().triangle, 0);
    EXPECT_EQ(MeshCollider::RaycastScene({{40, 10, -9}, Vector3::Down}).value().triangle, 1);
    // Three misses: z = 11 is past the floor's edge at 10, a ray from below meets back faces, and
    // a limit of 5 falls short of the shelf 6 away.
    EXPECT_FALSE(MeshCollider::RaycastScene({{0, 10, 11}, Vector3::Down}));
    EXPECT_FALSE(MeshCollider::RaycastScene({{0, -1, 0}, Vector3::Up}));
    EXPECT_FALSE(MeshCollider::RaycastScene({{0, 10, 0}, Vector3::Down}, 5));
    shelf->SetEnabled(false);
    EXPECT_EQ(MeshCollider::RaycastScene({{0, 10, 0}, Vector3::Down}).value().collider, floor);
}

TEST_F(Resources, BakedFormsComeBackWholeOrNotAtAll) {
    Bitmap picture(3, 2);
    // One coloured pixel off the centre of a picture with unequal sides would show up a flip or a
    // swap of width and height.
    picture.SetPixel(2, 0, Color::Red);
    const std::string mesh = Mesh::Cube()->Encode();
    const std::string texture = Texture(picture, {.wrap = TextureWrap::Repeat}).Encode();
    const std::string png = picture.EncodePng();
    EXPECT_EQ(Mesh::Decode(mesh)->Data().subMeshes, Mesh::Cube()->Data().subMeshes);
    EXPECT_EQ(Mesh::Decode(mesh)->Data().uv, Mesh::Cube()->Data().uv);
    EXPECT_EQ(Texture::Decode(texture)->Pixels().bytes, picture.bytes);
    EXPECT_EQ(Texture::Decode(texture)->Options().wrap, TextureWrap::Repeat);
    EXPECT_EQ(Bitmap::Decode(png).bytes, picture.bytes);

    // Tries each cut from no bytes at all to one byte short, so the decoder has to check its input
    // before every read, wherever the data ends.
    for (size_t size = 0; size < mesh.size(); ++size)
        EXPECT_THROW(Mesh::Decode(mesh.substr(0, size)), std::runtime_error);
    for (size_t size = 0; size < texture.size(); ++size)
        EXPECT_THROW(Texture::Decode(texture.substr(0, size)), std::runtime_error);
    EXPECT_THROW(Bitmap::Decode(png.substr(0, png.size() / 2)), std::runtime_error);
    // The length stays right here, so a check of sizes alone would let this through; the index
    // itself has to be compared with the number of vertices.
    EXPECT_THROW(Mesh::Decode(mesh.substr(0, mesh.size() - 1) + "\x7f"), std::runtime_error) << "a wild index";
}

TEST(Pictures, AJpegIsReadTopDownInColourOrGreyAndOneWithAnOverfullHuffmanTableIsRefused) {
    constexpr int width = 16, height = 8;
    // The writer hands over its output in pieces, so each call appends to the string passed as the
    // first argument.
    const auto append = [](void* text, void* data, int size) {
        static_cast<std::string*>(text)->append(static_cast<const char*>(data), size);
    };
    std::string jpeg;
    for (const int channels : {4, 1}) {
        std::vector<uint8_t> topFirst;  // the top half red, or white, and the rest black
        // Of 128 pixels the first 64 are the top half. Channel 0 is 255 there, which is red with
        // four channels and white with one; channel 3 is opaque throughout.
        for (int pixel = 0; pixel < width * height; ++pixel)
            for (int channel = 0; channel < channels; ++channel)
                topFirst.push_back(channel == 3 || (channel == 0 && pixel < width * height / 2) ? 255 : 0);
        // Cleared for each round, so after the loop the string holds just the grey picture, which
        // the damaged copies below are made from.
        jpeg.clear();
        ASSERT_TRUE(stbi_write_jpg_to_func(append, &jpeg, width, height, channels, topFirst.data(), 95));

        const Bitmap picture = Bitmap::Decode(jpeg);
        ASSERT_EQ(picture.width, width);
        ASSERT_EQ(picture.height, height);
        // Rows of a Bitmap count from the bottom, so the file's first row is found at height - 1.
        // The tolerances allow for the losses of JPEG.
        EXPECT_LT(picture.Pixel(3, 0).r, 0.1f) << channels << ": the bottom row is the file's last";
        EXPECT_GT(picture.Pixel(3, height - 1).r, 0.9f) << channels;
        // Grey must be spread over all the colour channels, so green is 1 for white but 0 for red.
        EXPECT_NEAR(picture.Pixel(3, height - 1).g, channels == 1 ? 1 : 0, 0.1f) << channels;
        EXPECT_EQ(picture.Pixel(3, height - 1).a, 1) << channels;
    }

    // Sixteen counts that add up to more codes than a table holds.
    const size_t tables = jpeg.find("\xff\xc4");
    ASSERT_NE(tables, std::string::npos);
    std::string overfull = jpeg;
    // After the two marker bytes come two of length and one of table class and number, so offset 5
    // is the count of codes one bit long. It becomes 255, where one bit can tell just 2 codes
    // apart.
    overfull[tables + 5] = '\xff';
    EXPECT_THROW(Bitmap::Decode(overfull), std::runtime_error);
    EXPECT_THROW(Bitmap::Decode(jpeg.substr(0, 2)), std::runtime_error);
}

TEST_F(Resources, AnOwnMaterialIsCopiedOnceAndKeepsItsValuesThroughShaders) {
    const MaterialPtr shared = Material::FromNode(Node::ParseYaml("{shader: Lit Glossy, _Shininess: 0.7}", "paint"));
    shared->name = "Paint";
    const auto renderer = SceneObject::Create("Car")->AddComponent<MeshRenderer>();
    renderer->SetSharedMaterials({shared, shared});
    // Both slots hold the same material, yet the copy replaces the first slot alone, and asking
    // again must return that copy, not a copy of it.
    const MaterialPtr own = renderer->OwnMaterial();
    EXPECT_EQ(renderer->SharedMaterials()[1], shared);
    EXPECT_EQ(renderer->OwnMaterials()[0], own);
    EXPECT_EQ(own->name, "Paint (Instance)");

    own->SetMainColor(Color::Red);
    own->SetShader(Shader::Find("Unlit (Alpha)"));
    EXPECT_EQ(shared->MainColor(), Color::White);
    EXPECT_EQ(own->Queue(), DrawQueue::transparent);
    // The new shader has no such property, but the material still holds the value set under the
    // old one, ready for a shader that uses it.
    EXPECT_FALSE(own->HasProperty("_Shininess"));
    EXPECT_FLOAT_EQ(own->GetFloat("_Shininess"), 0.7f);
}

TEST_F(Resources, FaultyMaterialsAndShadersNameTheirLine) {
    for (const auto& [yaml, message] : {std::pair{"shader: Nope", "paint:1: there is no shader 'Nope'"},
                                        {"shader: Lit\n_Colour: red", "paint:2: the shader 'Lit' has no '_Colour'"}})
        EXPECT_THAT([&] { Material::FromNode(Node::ParseYaml(yaml, "paint")); },
                    ThrowsMessage<SourceError>(HasSubstr(message)));

    for (const auto& [text, message] : {std::pair{"blend alpha", ":1: expected 'shader"},
                                        {"shader X\n\n blend sometimes", ":3: 'blend' cannot be 'sometimes'"},
                                        {"shader X\n color _Color 1 1", ":2: 'color' lacks a value"},
                                        {"shader X\n glsl\n void main() {}", ":2: this 'glsl' has no 'end'"},
                                        {"shader X\n include lost.glsl", ":2: there is no file 'lost.glsl'"},
                                        {"shader X from X", ":1: this shader starts from itself"},
                                        {"shader Lit", ":1: 'Lit' is also in"},
                                        {"shader X", ":1: a pass has no code"}}) {
        // Some faults may show when the text is added and others when the shader is looked up, so
        // both calls are inside what must throw.
        const auto load = [&] {
            ShaderLibrary::Add("faulty.shader", text);
            Shader::Find("X");
        };
        EXPECT_THAT(load, ThrowsMessage<SourceError>(HasSubstr(std::string("faulty.shader") + message)));
    }
    ShaderLibrary::Add("faulty.shader", "");
}

TEST_F(Resources, AShaderThatDoesNotCompileIsUnsupported) {
    const OffscreenGraphics graphics;
    ShaderLibrary::Add("faulty.shader", "shader X\n glsl\n void main() { nonsense; }\n end");
    // Finding a shader with broken GLSL does not throw; the failure is read from the shader
    // itself.
    EXPECT_FALSE(Shader::Find("X")->IsSupported());
    EXPECT_THAT(Shader::Find("X")->CompileErrors(), HasSubstr("nonsense"));
    ShaderLibrary::Add("faulty.shader", "");
}

TEST_F(Resources, ShadersThatDifferOnlyInTheirStatesShareAProgram) {
    const OffscreenGraphics graphics;
    ShaderLibrary::Add("plain.shader", R"text(shader Plain
    glsl
        #ifdef VERTEX
        void main() { gl_Position = aPosition; }
        #else
        void main() { outColor = vec4(1); }
        #endif
    end
shader "Plain (Alpha)" from Plain
    blend alpha
shader "Plain (Other)" from Plain
    define OTHER
)text");
    // Compares the ids of the GL programs: a blend state leaves the code alone and so shares one,
    // while a define asks for a program of its own, even though this code does not test OTHER.
    const auto program = [](const char* shader) { return Shader::Find(shader)->Program(0, 0).Id(); };
    EXPECT_EQ(program("Plain"), program("Plain (Alpha)"));
    EXPECT_NE(program("Plain"), program("Plain (Other)"));
    ShaderLibrary::Add("plain.shader", "");
}

}  // namespace
