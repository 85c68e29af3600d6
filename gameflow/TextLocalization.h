// Hint texts posted by code outside the notification helpers.
#pragma once

#include <string>

class TextLocalization {
public:
    /// Posted white italic when an animal is harvested without a knife.
    static std::string getStringCanHarvestFasterWithKnife()
    {
        return "Hint: You can harvest animal faster when you use knife.";
    }
};
