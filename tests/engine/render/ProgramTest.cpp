#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/render/Program.h"
#include "engine/render/ProgramCache.h"

using namespace eng;

TEST(ProgramCache, BuiltInProgramsExistLinkedWithStandardAttributes) {
    auto* cache = ProgramCache::getInstance();
    for (const char* name : {Program::SHADER_POSITION_TEXTURE_COLOR, Program::SHADER_POSITION_TEXTURE_COLOR_NO_MVP,
                             Program::SHADER_POSITION_COLOR, Program::SHADER_POSITION_COLOR_NO_MVP,
                             Program::SHADER_LABEL_NORMAL, Program::SHADER_LABEL_OUTLINE}) {
        SCOPED_TRACE(name);
        Program* p = cache->getProgram(name);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->getName(), name);
        EXPECT_TRUE(p->isLinked());
        // Searching backwards from position 0 can match only at the very start, so 0 means that
        // the source begins with this line.
        EXPECT_EQ(p->getVertexSource().rfind("#version 100", 0), 0u);
        EXPECT_EQ(p->getFragmentSource().rfind("#version 100", 0), 0u);
        // Vertex data is tied to these slots, so the built-in programs must agree on them.
        EXPECT_EQ(p->getAttributeBindings().at("a_position"), 0);
        EXPECT_EQ(p->getAttributeBindings().at("a_color"), 1);
        EXPECT_EQ(p->getAttributeBindings().at("a_texCoord"), 2);
    }
    EXPECT_EQ(cache->getProgram("NoSuchProgram"), nullptr);
}

TEST(Program, LinkNeedsBothSources) {
    LogCapture capture;
    Program* p = Program::createWithByteArrays("void main(){}", "");
    // The name is what identifies the program in the log when linking fails.
    p->setName("Broken");
    EXPECT_FALSE(p->link());
    EXPECT_FALSE(p->isLinked());
    EXPECT_TRUE(capture.contains("Broken"));
    p->initWithByteArrays("void main(){}", "void main(){}");
    EXPECT_TRUE(p->link());
    p->reset();
    EXPECT_FALSE(p->isLinked());
    // The failed attempt counts as well as the successful one.
    EXPECT_EQ(p->getLinkCount(), 2u);
    AutoreleasePool::getInstance()->clear();
}

namespace {
// Notes each link, uniform update and reset in order. Setting succeed to false makes later links
// fail.
struct RecordingLinker : ProgramLinker {
    std::vector<std::string> calls;
    bool succeed = true;
    bool link(Program& p) override {
        calls.push_back("link " + p.getName());
        return succeed;
    }
    void updateUniforms(Program& p) override { calls.push_back("uniforms " + p.getName()); }
    void reset(Program& p) override { calls.push_back("reset " + p.getName()); }
    uint32_t takeError() override { return 0x0502; }
};
}  // namespace

TEST(Program, RendererLinkerIsCalledThroughTheSameInterface) {
    RecordingLinker linker;
    // Held statically as a pointer to a local, so it must be set back to null before this test
    // ends.
    Program::setLinker(&linker);
    Program* p = Program::createWithByteArrays("v", "f");
    p->setName("Game");
    EXPECT_TRUE(p->link());
    p->updateUniforms();
    linker.succeed = false;
    EXPECT_FALSE(p->link());
    p->updateUniforms();  // not linked: nothing to update
    // Still passed on although the last link failed, unlike the uniform update before it.
    p->reset();
    EXPECT_EQ(Program::takeRendererError(), 0x0502u);
    Program::setLinker(nullptr);
    // Without a linker there is no one to ask, and the error reads as 0.
    EXPECT_EQ(Program::takeRendererError(), 0u);
    EXPECT_EQ(linker.calls, (std::vector<std::string>{"link Game", "uniforms Game", "link Game", "reset Game"}));
    AutoreleasePool::getInstance()->clear();
}

TEST(ProgramState, NamedUniformsAndTheSharedStatePerProgram) {
    Program* p = ProgramCache::getInstance()->getProgram(Program::SHADER_POSITION_TEXTURE_COLOR_NO_MVP);
    ProgramState* shared = ProgramState::getOrCreateWithProgram(p);
    ASSERT_NE(shared, nullptr);
    EXPECT_EQ(ProgramState::getOrCreateWithProgramName(Program::SHADER_POSITION_TEXTURE_COLOR_NO_MVP), shared);
    EXPECT_EQ(ProgramState::getOrCreateWithProgramName("missing"), nullptr);

    // A state of its own keeps its values apart from the shared one: brightVar set here must not
    // appear there.
    ProgramState* own = ProgramState::create(p);
    EXPECT_NE(own, shared);
    own->setUniformFloat("brightVar", 5.f);
    own->setUniformVec4("u_amountColor", 0.1f, 0.2f, 0.3f, 1.f);
    own->setUniformVec2("u_offset", Vec2(1, 2));
    EXPECT_FLOAT_EQ(own->getUniformFloat("brightVar"), 5.f);
    // The stored value has four components, so reading it as a single float gives back the
    // caller's default.
    EXPECT_FLOAT_EQ(own->getUniformFloat("u_amountColor", -1.f), -1.f);  // not a float
    ASSERT_NE(own->getUniform("u_amountColor"), nullptr);
    EXPECT_EQ(own->getUniform("u_amountColor")->count, 4);
    EXPECT_FLOAT_EQ(own->getUniform("u_offset")->v[1], 2.f);
    EXPECT_EQ(own->getUniform("unset"), nullptr);
    uint32_t v = own->getVersion();
    own->setUniformFloat("brightVar", 1.f);
    // Setting a uniform that already exists raises the version too, so a change of value can be
    // noticed.
    EXPECT_GT(own->getVersion(), v);
    EXPECT_EQ(shared->getUniform("brightVar"), nullptr);
    AutoreleasePool::getInstance()->clear();
}
