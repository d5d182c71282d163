#include "foundation/blocks.h"

#include "foundation/configuration.h"
#include "foundation/files.h"

#include <fmt/core.h>

namespace vexa {
namespace {

std::string blockFile(const Context& cx, std::string_view name)
{
    if (auto file = cx.blocks ? cx.blocks->symbolFile(name) : std::nullopt)
        return *file;
    return fmt::format("{}\\{}.dwg", Config_GetSymbolDir(cx), name);
}

} // namespace

Ref<AcadBlockReference> Block_InsertXYZ(Context& cx, std::string_view name, Point3 position, Point3 scale,
                                        double rotation, BlockSource source)
{
    Ref<AcadBlockReference> block;
    const auto insert = [&](std::string_view nameOrPath) {
        attempt([&] { block = cx.modelSpace().InsertBlock(position, nameOrPath, scale, rotation); });
    };
    if (source == BlockSource::DrawingFirst)
        insert(name);
    if (!block)
        insert(blockFile(cx, name));
    return block;
}

Ref<AcadBlockReference> Block_Insert(Context& cx, std::string_view name, Point3 position, double scale,
                                     double rotation, BlockSource source)
{
    constexpr std::string_view extension = ".DWG";
    if (hasExtension(name, extension))
        name.remove_suffix(extension.size());
    return Block_InsertXYZ(cx, name, position, {scale, scale, scale}, rotation, source);
}

} // namespace vexa
