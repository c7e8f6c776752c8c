/*
 * Runs the shader classes without a GL context: RecordingLinker takes the place of the engine's
 * linker and notes what it is asked to do. A shader's read fetches its two sources and link builds
 * a program from them, in that order; ShaderProgramManager holds a table of such shaders and hands
 * their programs out by name. The fixture points the asset root at the project's Resources
 * directory, so the real shader texts are read unless a test moves it. The linker is global to the
 * engine and is therefore set before each test and removed after it.
 */
#include <gtest/gtest.h>

#include "support/GameShaderTable.h"

#include <string>
#include <vector>

#include "Shader/ColorEffectShader.h"
#include "Shader/FreezeEffectShader.h"
#include "Shader/GrayEffectShader.h"
#include "Shader/ShaderProgramManager.h"
#include "Shader/ShaderProgramName.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/render/Program.h"
#include "engine/render/ProgramCache.h"
#include "engine/testkit/TempDir.h"

namespace {

// Stands in for the GL renderer: records what is linked and reset, and
// reports the errors it is told to.
class RecordingLinker : public eng::ProgramLinker {
public:
    bool link(eng::Program& program) override {
        events.push_back("link " + program.getName());
        // Copied at the moment of linking, because in GL attribute bindings take effect only when
        // a program is linked.
        bindings.push_back(program.getAttributeBindings());
        return true;
    }
    void updateUniforms(eng::Program& program) override { events.push_back("uniforms " + program.getName()); }
    void reset(eng::Program& program) override { events.push_back("reset " + program.getName()); }
    // Hands out one code per call, as glGetError does, and 0 once the list is empty. The place of
    // a code in errors therefore decides which check of the shader code sees it.
    uint32_t takeError() override {
        uint32_t e = 0;
        if (!errors.empty()) {
            e = errors.front();
            errors.erase(errors.begin());
        }
        return e;
    }
    std::vector<std::string> events;
    std::vector<std::map<std::string, int>> bindings;
    std::vector<uint32_t> errors;  // answered one per takeError call
};

class ShaderProgramManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::FileUtils::getInstance()->setAssetRoot(std::string(VIGILOR_SOURCE_DIR) + "/Resources");
        eng::FileUtils::getInstance()->setSearchPaths({});
        eng::Program::setLinker(&linker);
    }
    void TearDown() override {
        // The linker is a member of the fixture and is destroyed with it, so the engine must not
        // keep its address.
        eng::Program::setLinker(nullptr);
        // Releases the autoreleased objects of this test now, so that none are carried into the
        // next.
        eng::AutoreleasePool::getInstance()->clear();
    }
    RecordingLinker linker;
};

using Row = testsupport::GameShaderRow;
constexpr const auto& kTable = testsupport::GAME_SHADER_TABLE;

TEST_F(ShaderProgramManagerTest, ThirteenProgramsWithTheirFilesAndSources) {
    ShaderProgramManager* m = ShaderProgramManager::getInstance();
    // An assertion and not an expectation, because the loop below indexes the names up to 12.
    ASSERT_EQ(m->getNames().size(), 13u);
    eng::FileUtils* files = eng::FileUtils::getInstance();
    for (size_t i = 0; i < 13; ++i) {
        const Row& row = kTable[i];
        SCOPED_TRACE(row.name);
        EXPECT_EQ(m->getNames()[i], row.name);
        ShaderProgram* s = m->getShader(row.name);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->getName(), row.name);
        EXPECT_EQ(s->getVshPath(), row.vsh);
        EXPECT_EQ(s->getFshPath(), row.fsh);
        // An empty file name is the engine's own position-texture-colour stage.
        EXPECT_EQ(s->getVertexSource(), *row.vsh ? files->getStringFromFile(std::string("shader/") + row.vsh)
                                                 : std::string(eng::shaders::POSITION_TEXTURE_COLOR_VERT));
        EXPECT_EQ(s->getFragmentSource(), *row.fsh ? files->getStringFromFile(std::string("shader/") + row.fsh)
                                                   : std::string(eng::shaders::POSITION_TEXTURE_COLOR_FRAG));
        // The comparisons above would also hold for two empty strings, as when a file cannot be
        // read, so emptiness is checked separately.
        EXPECT_FALSE(s->getVertexSource().empty());
        EXPECT_FALSE(s->getFragmentSource().empty());
        // rfind with position 0 matches at the start only. GLSL allows nothing but white space and
        // comments before the version directive.
        EXPECT_EQ(s->getVertexSource().rfind("#version 100", 0), 0u);
        EXPECT_EQ(s->getFragmentSource().rfind("#version 100", 0), 0u);
    }
    EXPECT_EQ(m->getShader("NoSuchProgram"), nullptr);
    EXPECT_EQ(m->getProgram("NoSuchProgram"), nullptr);
    // The constants carry the same texts.
    EXPECT_STREQ(ShaderProgramName::BrightenEffect, "BrightenEffect");
    EXPECT_STREQ(ShaderProgramName::GrayEffect_noMVP, "GrayEffect_noMVP");
    EXPECT_STREQ(ShaderProgramName::ButtonPressed_noMVP, "ButtonPressed_noMVP");
    EXPECT_STREQ(ShaderProgramName::FreezeEffect, "FreezeEffect");
}

TEST_F(ShaderProgramManagerTest, LinkBuildsNewProgramsInTableOrderWithTheStandardAttributes) {
    ShaderProgramManager* m = ShaderProgramManager::getInstance();
    m->link();
    std::vector<std::string> linked;
    // The events also include uniform updates, so the link entries are picked out and their first
    // five characters dropped: "link FreezeEffect" gives "FreezeEffect".
    for (const std::string& e : linker.events)
        if (e.rfind("link ", 0) == 0) linked.push_back(e.substr(5));
    ASSERT_EQ(linked.size(), 13u);
    for (size_t i = 0; i < 13; ++i) EXPECT_EQ(linked[i], kTable[i].name);
    // Each program needs the same slots, so that vertex data laid out once fits them all. A
    // missing name makes at() throw, which fails the test.
    for (const auto& b : linker.bindings) {
        EXPECT_EQ(b.at("a_position"), 0);
        EXPECT_EQ(b.at("a_color"), 1);
        EXPECT_EQ(b.at("a_texCoord"), 2);
    }
    eng::Program* first = m->getProgram(ShaderProgramName::FreezeEffect);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->isLinked());

    // A node keeps the program it was given through its program state; a
    // re-link (surface re-created) gives the manager a new object and leaves
    // the node's one alive.
    eng::ProgramState* state = eng::ProgramState::create(first);
    // Taken by the test itself, so the state and the program it holds last until the release at
    // the end.
    state->retain();
    m->link();
    eng::Program* second = m->getProgram(ShaderProgramName::FreezeEffect);
    // Comparing addresses means something only because the state keeps the first program alive; a
    // freed address could be used again for the second.
    EXPECT_NE(second, first);
    EXPECT_TRUE(second->isLinked());
    EXPECT_EQ(state->getProgram(), first);
    // The one reference left is the state's own.
    EXPECT_EQ(first->getReferenceCount(), 1u) << "the manager let go of the replaced program";
    // Gives back the test's reference. The first program depended on this state, so the pointer is
    // not used past this point.
    state->release();
}

TEST_F(ShaderProgramManagerTest, GLErrorsAreLoggedWithFileOperationAndLine) {
    FreezeEffectShader shader;
    shader.read();
    // Errors after initialising and after linking; none after binding and
    // after updating the uniforms.
    linker.errors = {0x0501, 0, 0x0502, 0};
    eng::LogCapture log;
    shader.link();
    EXPECT_TRUE(log.contains("OpenGL error 0x0501 in Classes/Shader/ShaderProgram link ")) << log.text();
    EXPECT_TRUE(log.contains("OpenGL error 0x0502 in Classes/Shader/ShaderProgram link ")) << log.text();
    EXPECT_NE(shader.getProgram(), nullptr) << "an error changes nothing else";

    log.clear();
    // Log and events are emptied so that the checks below see only what reset causes.
    linker.events.clear();
    eng::Program* before = shader.getProgram();
    // Three checks find nothing and the fourth gets the code, which must be reported under reset
    // and not under link.
    linker.errors = {0, 0, 0, 0x0505};
    shader.reset();
    EXPECT_EQ(shader.getProgram(), before) << "reset works on the existing program object";
    EXPECT_TRUE(log.contains("OpenGL error 0x0505 in Classes/Shader/ShaderProgram reset ")) << log.text();
    // Two entries are indexed below; others, such as a uniform update, may follow them.
    ASSERT_GE(linker.events.size(), 2u);
    EXPECT_EQ(linker.events[0], "reset FreezeEffect");
    EXPECT_EQ(linker.events[1], "link FreezeEffect");
}

TEST_F(ShaderProgramManagerTest, MissingShaderFileGivesAnEmptySourceAndAFailedLink) {
    eng::testkit::TempDir dir;
    // An empty directory as the asset root makes the lookup of the fragment file fail. SetUp puts
    // the root back for the next test.
    eng::FileUtils::getInstance()->setAssetRoot(dir.path());
    GrayEffectShader shader;
    eng::LogCapture log;
    shader.read();
    // This shader takes the engine's built-in vertex stage, which does not depend on the asset
    // root.
    EXPECT_EQ(shader.getVertexSource(), std::string(eng::shaders::POSITION_TEXTURE_COLOR_VERT));
    EXPECT_TRUE(shader.getFragmentSource().empty());
    shader.link();
    ASSERT_NE(shader.getProgram(), nullptr);
    // RecordingLinker returns true for whatever it is given, so the failure has to come from the
    // engine's own handling of the empty source. The program object exists all the same, so a null
    // check does not tell whether linking worked.
    EXPECT_FALSE(shader.getProgram()->isLinked());
    EXPECT_TRUE(log.contains("shader/gray_effect.fsh")) << log.text();
}

TEST_F(ShaderProgramManagerTest, ColorEffectSetsItsUniformOnTheSharedState) {
    ColorEffectShader shader;
    shader.read();
    shader.link();
    // Channels are passed on a scale of 0 to 255 and divided by 255 for the uniform: 51 gives 0.2
    // and 127.5 gives 0.5.
    shader.setColor(255, 51, 0, 127.5f);
    // The state is shared by the users of a program, so asking for it here finds the one setColor
    // wrote to.
    eng::ProgramState* state = eng::ProgramState::getOrCreateWithProgram(shader.getProgram());
    const eng::UniformValue* u = state->getUniform("u_amountColor");
    ASSERT_NE(u, nullptr);
    ASSERT_EQ(u->count, 4);
    EXPECT_FLOAT_EQ(u->v[0], 1.f);
    EXPECT_FLOAT_EQ(u->v[1], 0.2f);
    EXPECT_FLOAT_EQ(u->v[2], 0.f);
    EXPECT_FLOAT_EQ(u->v[3], 0.5f);
    // The getter returns the channel as it was passed in, not the scaled value.
    EXPECT_FLOAT_EQ(shader.getRed(), 255.f);
}

}  // namespace
