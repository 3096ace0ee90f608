/*
 * Decodes scrambled configuration text on demand and builds two shared settings objects. Both
 * RawValue methods undo the same XOR, one after a Base64 step, and keep the result for later
 * calls.
 */
#include "foundation/platform/EncryptBytes.h"

#include "ads/Ads.h"

#include "foundation/state/Globals.h"
#include "foundation/state/LxGlobals.h"

const std::string& EncryptBytes::RawValue() const {
    // The cache is filled once, so a change to mEncryptVal after the first read does not show in
    // the result.
    if (!mRawVal) {
        std::string s;
        for (std::uint8_t b : mEncryptVal) s.push_back(static_cast<char>(b ^ kKey));
        mRawVal = std::move(s);
    }
    return *mRawVal;
}

// XOR with one key is its own inverse: 'A' (0x41) becomes 0x1B, and RawValue turns 0x1B back into
// 0x41.
std::vector<std::uint8_t> EncryptBytes::scramble(const std::string& plain) {
    std::vector<std::uint8_t> out;
    for (char c : plain) out.push_back(static_cast<std::uint8_t>(static_cast<std::uint8_t>(c) ^ kKey));
    return out;
}

const std::string& EncryptVal::RawValue() const {
    if (!mRawVal) {
        std::string bytes = mEncryptVal.empty() ? std::string() : LxGlobals::Base64ToString(mEncryptVal);
        std::string s;
        for (char b : bytes) s.push_back(static_cast<char>(static_cast<std::uint8_t>(b) ^ EncryptBytes::kKey));
        mRawVal = std::move(s);
    }
    return *mRawVal;
}

using hv::Ads;
using hv::AdsSettings;

const AdConf& AdConf::Instance() {
    // Built on the first call from copies of the settings, so the settings must be loaded before
    // then; later changes are not picked up.
    static const AdConf conf = [] {
        const AdsSettings& ads = Ads::settings();
        AdConf c;
        c.appId = ads.appId;
        c.adBarUnitId = ads.bannerId;
        c.adInterstitialUnitId = ads.interstitialId;
        c.adRewardVideoUnitId = ads.rewardedVideoId;
        c.gameId = Globals::settings().adGameId;
        return c;
    }();
    return conf;
}

const ConstStringConf& ConstStringConf::Instance() {
    static const ConstStringConf conf = [] {
        ConstStringConf c;
        c.sample = EncryptBytes(EncryptBytes::scramble("sample"));
        return c;
    }();
    return conf;
}
