#pragma once
// Language keys (section "main") of the marking commands: the status words stored in the
// marking list and the texts the commands show.
#include <string_view>

namespace veltora {

inline constexpr std::string_view kStatusNormalKey = "ZHENGCHANG";
inline constexpr std::string_view kStatusUnreadableKey = "WUFASHIBEI";
inline constexpr std::string_view kStatusDuplicateKey = "KAOHAOCHONGFU";
inline constexpr std::string_view kStatusInvalidKey = "KAOHAOBUHEFA";

inline constexpr std::string_view kSheetCountKey = "datikawenjianzongshu";
inline constexpr std::string_view kChooseImageFolderKey = "XUANZETUXIANGWENJIANSUOZAIWENJIANJIA";
inline constexpr std::string_view kOpenImageFileKey = "DAKAIWENJIAN";
inline constexpr std::string_view kMarkingDoneKey = "YUEJUANCHULIWANBI";
inline constexpr std::string_view kCheckSheetKey = "QINGJIANCHADATIKAHETUXIANGSHEBEIBINGCHONGXINSHURU";
inline constexpr std::string_view kSheetFileMissingKey = "GAIDATIKAWENJIANBUCUNZAIWUFAYUEJUAN";
inline constexpr std::string_view kImportImagesFirstKey = "QINGXIANDAORUTUXIANG";
inline constexpr std::string_view kAlsoDeleteFileKey = "SHIFOUYAOSHANCHUTUXIANGWENJIAN";
inline constexpr std::string_view kSheetDeletedKey = "GAIDATIKAYISHANCHU";
inline constexpr std::string_view kAllSheetsClearedKey = "QUANBUDATIKAWENJIANYISHANCHU";
// The marking list is full (10000 sheets): the images beyond it were not added.
inline constexpr std::string_view kSheetListFullKey = "DATIKASHUBUNENGCHAOGUO10000";
// Scanner marking: a page that was not recognised, and no page from the scanner at all.
inline constexpr std::string_view kCheckSheetOrDeviceKey = "QINGJIANCHADATIKAHUOTUXIANGSHURUSHEBEI";
inline constexpr std::string_view kImageDeviceNeededKey = "XUYAOTUXIANGSHURUSHEBEI";
// PDF and TIFF documents, each followed by the documents it concerns: damaged (the pages
// that could be read are marked), protected by a password, with more pages than the
// list has room for, and pages that could not be saved in the image folder.
inline constexpr std::string_view kDocumentDamagedKey = "WENDANGSUNHUAI";
inline constexpr std::string_view kDocumentPasswordKey = "WENDANGYOUMIMA";
inline constexpr std::string_view kDocumentPastRoomKey = "WENDANGYESHUCHAOGUOLIEBIAORONGLIANG";
inline constexpr std::string_view kDocumentPagesNotSavedKey = "WENDANGYEMIANWUFABAOCUN";

// The filter of the open-file dialog of MarkFile: the images, and the documents whose
// every page is marked.
inline constexpr std::string_view kImageFileFilter = "Picture Files (*.JPG;*.BMP;*.PNG;*.TIF;*.TIFF;*.PDF)";

}  // namespace veltora
