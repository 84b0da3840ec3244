#pragma once
// The item shelf: the 67 collectible items as pictures on a shelf, owned ones in their
// colours, missing ones as dark silhouettes, new ones glowing yellow. A tap on a picture opens
// the item's description; the title counts the owned items. The shelf sells nothing and marks
// new items as seen. While it shows, the world stands still.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/filters.hpp"
#include "runtime/movie_clip.hpp"
#include "runtime/text.hpp"
#include "screens/troops_panels/troops_panel.hpp"
#include "shell/button_mc.hpp"

namespace screens {

class ItemRoomPanel : public rt::MovieClip, public TroopsPanel {
public:
    static constexpr int kItems = 67;
    // The pictures' instance names in item row order.
    static const std::array<std::string_view, kItems> pictureNames;
    // The colour of a missing item's silhouette.
    static constexpr std::uint32_t kMissingTint = 0x251818;

    ItemRoomPanel();
    ~ItemRoomPanel() override;
    static std::shared_ptr<ItemRoomPanel> create();

    int curItemN = -1;  // the row whose picture was last named, -1 for none
    int getN = 0;       // owned items

    // Authored children.
    std::vector<std::shared_ptr<rt::DisplayObject>> picArr;  // row order
    rt::MovieClipPtr itemDes_mc, itemIcon_mc, title_mc, shelfBottom_mc;
    std::shared_ptr<rt::TextField> itemName_txt, itemDes_txt, collectN_txt, collectN2_txt;
    std::shared_ptr<shell::ButtonMC> closeItemRoomBtn;

    void initData() override;
    // Any released object's instance name while the shelf is open, not only buttons.
    void ClickBtn(const std::string& name) override;
    void ClearUp() override;
    // The row of a picture's instance name, or -1.
    static int rowOf(std::string_view name);
    // The look of the new-item glow.
    static const rt::FilterPtr& newItemGlow();

private:
    void placed();
    bool placed_ = false;
    bool closed_ = false;
};

} // namespace screens
