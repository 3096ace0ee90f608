// Configuration values stored scrambled: each byte combined with a fixed one-byte key.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class EncryptBytes {
public:
    static constexpr std::uint8_t kKey = 0x5A;

    EncryptBytes() = default;
    explicit EncryptBytes(std::vector<std::uint8_t> scrambled) : mEncryptVal(std::move(scrambled)) {}
    // The plain text, decoded on first use; "" for an empty list.
    const std::string& RawValue() const;
    static std::vector<std::uint8_t> scramble(const std::string& plain);

    std::vector<std::uint8_t> mEncryptVal;

private:
    mutable std::optional<std::string> mRawVal;
};

// The same, with the scrambled bytes given as Base64 text.
class EncryptVal {
public:
    EncryptVal() = default;
    explicit EncryptVal(std::string base64) : mEncryptVal(std::move(base64)) {}
    const std::string& RawValue() const;

    std::string mEncryptVal;

private:
    mutable std::optional<std::string> mRawVal;
};

// The ad identifiers: settings of the ads package (resources/ads.json) and the game id of
// resources/settings.json, never built into the program.
class AdConf {
public:
    static const AdConf& Instance();
    std::string appId, adBarUnitId, adInterstitialUnitId, adRewardVideoUnitId, gameId;
};

class ConstStringConf {
public:
    static const ConstStringConf& Instance();
    EncryptBytes sample;
};
