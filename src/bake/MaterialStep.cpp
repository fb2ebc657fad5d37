/*
 * Passes the shader files on unchanged, each under the path it was found by, and turns the entries
 * of the material files into assets through NodeStep.
 */
#include "bake/BakeStep.h"
#include "engine/assets/RenderAssets.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"

namespace {

void CopyShaderFiles(BakeJob& job) {
    for (const std::string& file : job.Files(job.Source(), ""))
        job.Emit({std::string(shaderFileKind), file, job.ReadFile(file)});
}

// The shaders found are dropped; what counts is an exception or a logged error on the way.
void FindEveryShader() {
    for (const std::string& name : ShaderLibrary::Names()) Shader::Find(name);
}

const RegisterBakeStep shaders({.name = "shaders",
                                .code = {"src/bake/MaterialStep.cpp"},
                                .plan = [](BakePlan& plan) { plan.Add("content/shaders", CopyShaderFiles); },
                                .check = FindEveryShader});

const RegisterBakeStep materials(NodeStep("content/materials", std::string(Material::Kind)));

}  // namespace
