// Materials: which properties the shaders declare, values and their defaults, and instances that
// change without touching the shared material.

#include "engine/render/material.h"

#include <gtest/gtest.h>

#include "engine/render/builtin_shaders.h"

namespace facet::engine {
namespace {

// HasProperty answers for what the shader declares as a material property, not for every uniform:
// the object matrix, an unknown name and the empty name all give false.
TEST(Material, LitShaderDeclaresTheTextureLayerAndRecolouringInputs) {
    const MaterialPtr m = Material::Create(kLitShader);
    ASSERT_EQ(m->shader()->name(), kLitShader);
    struct Case {
        const char* name;
        bool declared;
    } cases[] = {{"_TextureAlpha", true},
                 {"_IsWhite", true},
                 {"_TargetHue", true},
                 {"_HueShift", true},
                 {"_Color", true},
                 {"_TargetColor", true},
                 {"_MainTex", true},
                 {"_Glossiness", false},
                 {"facet_ObjectToWorld", false},
                 {"", false}};
    for (const Case& c : cases)
        EXPECT_EQ(m->HasProperty(c.name), c.declared) << c.name;
    EXPECT_FALSE(Material::Create(kInterfaceShader)->HasProperty("_TextureAlpha"));
}

// The two sources are the vertex and the fragment stage, merged into one list in order of first
// appearance. Commented-out uniforms, the facet_ matrix and the vec3 are left out, and _A,
// declared in both stages, is listed once, which leaves _A, _B, _C and _D.
TEST(Material, PropertyListComesFromUniformDeclarations) {
    const auto props = ParseShaderProperties(
        "uniform highp float _A; // uniform float _Commented;\n"
        "uniform mat4 facet_ObjectToWorld;\nuniform vec3 _Vector3NotAProperty;\n",
        "/* uniform int _Hidden; */ uniform int _B;\nuniform vec4 _C;\n"
        "uniform sampler2D _D;\nuniform float _A;\n");
    ASSERT_EQ(props.size(), 4u);
    EXPECT_EQ(props[0].name, "_A");
    EXPECT_EQ(props[0].type, ShaderPropertyType::Float);
    EXPECT_EQ(props[1].name, "_B");
    EXPECT_EQ(props[1].type, ShaderPropertyType::Int);
    EXPECT_EQ(props[2].type, ShaderPropertyType::Color);
    EXPECT_EQ(props[3].type, ShaderPropertyType::Texture);
}

// Reading a property that was never set must not fail: it gives the shader's own default where
// there is one, as for the white tint, and otherwise zero or a null texture.
TEST(Material, ValuesReadBackAndUnsetOnesGiveTheShaderDefault) {
    Material m(Shader::Find(kLitShader));
    EXPECT_EQ(m.GetColor("_Color"), Color::White());  // the lit tint starts white
    EXPECT_EQ(m.GetFloat("_TextureAlpha"), 0.0f);
    EXPECT_EQ(m.GetInt("_IsWhite"), 0);
    EXPECT_EQ(m.GetTexture("_MainTex"), nullptr);

    auto tex = std::make_shared<Texture>(2, 2);
    m.SetFloat("_TextureAlpha", 0.25f);
    m.SetInt("_IsWhite", 1);
    m.SetColor("_TargetColor", Color{0.1f, 0.2f, 0.3f, 1.0f});
    m.SetTexture("_MainTex", tex);
    EXPECT_EQ(m.GetFloat("_TextureAlpha"), 0.25f);
    EXPECT_EQ(m.GetInt("_IsWhite"), 1);
    EXPECT_EQ(m.GetFloat("_IsWhite"), 1.0f);  // numbers convert
    EXPECT_EQ(m.GetColor("_TargetColor"), (Color{0.1f, 0.2f, 0.3f, 1.0f}));
    EXPECT_EQ(m.GetTexture("_MainTex"), tex);
    EXPECT_EQ(m.mainTexture(), tex);

    // What the renderer sends follows the same values, in the shader's order.
    const int i = m.shader()->PropertyIndex("_TextureAlpha");
    // The index is negative for a name the shader lacks, so it is checked before the cast to
    // size_t would turn it into a huge position.
    ASSERT_GE(i, 0);
    // std::get throws if the variant holds another type, so this also checks that the value is
    // sent as a float.
    EXPECT_EQ(std::get<float>(m.ValueForShaderProperty(static_cast<size_t>(i))), 0.25f);
}

// Values are stored by name whether or not the current shader declares them. Setting one before
// switching shader therefore works: 0.5 is readable at once, and reaches the shader's property
// list once the lit shader, which declares it, is in place.
TEST(Material, UndeclaredNamesAreKeptAndSurviveAShaderChange) {
    Material m(Shader::Find(kInterfaceShader));
    m.SetFloat("_TextureAlpha", 0.5f);  // the interface shader has no such uniform
    EXPECT_FALSE(m.HasProperty("_TextureAlpha"));
    EXPECT_EQ(m.GetFloat("_TextureAlpha"), 0.5f);
    m.SetShader(Shader::Find(kLitShader));
    EXPECT_TRUE(m.HasProperty("_TextureAlpha"));
    const int i = m.shader()->PropertyIndex("_TextureAlpha");
    EXPECT_EQ(std::get<float>(m.ValueForShaderProperty(static_cast<size_t>(i))), 0.5f);
}

// Copying a material takes its name and values but gives it a new id, so the copy can be told from
// the shared one, and later changes to either value set stay apart.
TEST(Material, AnInstanceChangesAloneAndIsADistinctMaterial) {
    const MaterialPtr shared = Material::Create(kLitShader, "picture");
    shared->SetFloat("_TextureAlpha", 1.0f);
    Material instance(*shared);
    EXPECT_NE(instance.id(), shared->id());
    EXPECT_EQ(instance.name(), "picture");
    instance.SetFloat("_TextureAlpha", 0.3f);
    EXPECT_EQ(shared->GetFloat("_TextureAlpha"), 1.0f);
    EXPECT_EQ(instance.GetFloat("_TextureAlpha"), 0.3f);
    // Setting a property must raise the version, which lets a holder of the old number see that
    // the material has changed.
    const uint64_t before = instance.version();
    instance.SetColor(Color::Gray());
    EXPECT_GT(instance.version(), before);
}

// The variant supplies only SurfaceColor and its own uniform; the lit shader's inputs must still
// be found beside it. The last field of the registration gives defaults by name, so _Strength
// reads 2 before anything sets it.
TEST(Material, AVariantOfTheLitShaderAddsItsOwnProperties) {
    const ShaderPtr variant = Shader::Register(
        {"Test/LitTinted",
         LitVertexSource(),
         LitFragmentVariant("uniform float _Strength;\n"
                            "vec4 SurfaceColor(vec4 c, vec2 uv) { return c * _Strength; }\n"),
         {},
         {{"_Strength", 2.0f}}});
    EXPECT_EQ(Shader::Find("Test/LitTinted"), variant);
    Material m(variant);
    EXPECT_TRUE(m.HasProperty("_Strength"));
    EXPECT_TRUE(m.HasProperty("_HueShift"));  // the shared inputs stay declared
    EXPECT_EQ(m.GetFloat("_Strength"), 2.0f);
}

// Create never hands back a material without a shader here, so a misspelt name shows up as lit.
// Code that must know whether a shader exists has to ask Find, which returns null.
TEST(Material, UnknownShaderFallsBackToLit) {
    EXPECT_EQ(Material::Create("No/Such/Shader")->shader()->name(), kLitShader);
    EXPECT_EQ(Shader::Find("No/Such/Shader"), nullptr);
}

}  // namespace
}  // namespace facet::engine
