// A stored navigation mesh (scenes/NAME.nav: a checksum and one Detour tile), as a scene load reads
// it: unpacked, checked, loaded, then searched. The input digest is taken from the tile itself, so
// that an intact file gets past it.
#include <cstring>

#include "FuzzTarget.h"
#include "nav/NavWorld.h"

namespace {

hv::fuzz::Seeds seeds() {
    hv::fuzz::Seeds out;
    for (const std::string& f : hv::fuzz::filesUnder("scenes", ".nav")) out.push_back(hv::fuzz::readFile(f));
    return out;
}

}  // namespace

HV_FUZZ_SEEDS(seeds)

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    std::vector<unsigned char> file(data, data + size), tile;
    std::string error;
    if (!hv::detail::unpackStoredMesh(file, tile, error)) return 0;
    size = tile.size();
    hv::detail::NavBakeInput in;
    in.label = "fuzz";
    in.settings.cellSize = 0.2f;
    in.settings.cellHeight = 0.1f;
    if (size >= sizeof(dtMeshHeader)) {
        dtMeshHeader h;
        std::memcpy(&h, tile.data(), sizeof h);
        in.digest = h.userId;
    }
    std::unique_ptr<hv::detail::NavWorld> w = hv::detail::makeNavWorld(in, tile, error);
    if (!w) return 0;
    const hv::Vector3 lo = w->boundsMin, hi = w->boundsMax;
    dtPolyRef a = 0, b = 0;
    hv::Vector3 pa, pb;
    if (!w->nearestAnywhere(lo, {2, 4, 2}, a, pa) || !w->nearestAnywhere(hi, {2, 4, 2}, b, pb)) return 0;
    dtPolyRef path[64];
    int n = 0;
    float s[3], e[3];
    hv::detail::toF3(pa, s);
    hv::detail::toF3(pb, e);
    w->query->findPath(a, b, s, e, w->filter(), path, &n, 64);
    float straight[64 * 3];
    int m = 0;
    if (n > 0) w->query->findStraightPath(s, e, path, n, straight, nullptr, nullptr, &m, 64);
    return 0;
}
