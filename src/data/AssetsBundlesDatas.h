#pragma once

#include <string>

#include "data/DatasFromServer.h"

// Asset-bundle name -> version (an Int32 value), from entries {"name", "version"}. Readers use
// GetAllDatas().
class AssetsBundlesDatas : public DatasFromServer {
public:
    AssetsBundlesDatas() : DatasFromServer("AssetsBundlesDatas") {}

    static AssetsBundlesDatas& instance();

    void AddValue(const std::string& key, const core::Value& value) override;
};
