// The named queries of the data module, in the module's order, with their data sources and
// the tables each one serves. Every form reaches a named query by this name, so a wrong name
// fails to compile. QUARROW_QUERY(query, dataSource, tables); QUARROW_QUERY_NO_SOURCE(query, tables).
#pragma once

// Holds the list as a macro that takes two other macros and calls one of them per entry, in list
// order. The caller defines both, and must supply any separator or semicolon itself, as the
// entries have none. Query and source are bare tokens, usable as identifiers or turned into text;
// the tables are one string literal, possibly empty. Source names can't be derived from query
// names, since letter case differs in places: Q_Khtype goes with D_KhType, Q_GList5 with D_GLIst5.
// Each line but the last needs its closing backslash, and a "//" comment inside would swallow all
// entries after it.
#define QUARROW_NAMED_QUERIES(QUARROW_QUERY, QUARROW_QUERY_NO_SOURCE) \
  QUARROW_QUERY(Q_Ggxh, D_Ggxh, "jxc_ggxh") \
  QUARROW_QUERY(Q_Color, D_Color, "jxc_color") \
  QUARROW_QUERY(Q_Dw, D_Dw, "jxc_dw") \
  QUARROW_QUERY(Q_Ckxx, D_Ckxx, "jxc_ckxx") \
  QUARROW_QUERY(Q_GoodsTmp, D_GoodsTmp, "jxc_goodstmp") \
  QUARROW_QUERY(Q_Goods, D_Goods, "jxc_goods, jxc_goodsclass") \
  QUARROW_QUERY(Q_GoodsCopy, D_GoodsCopy, "jxc_goods, jxc_goodsclass") \
  QUARROW_QUERY(Q_GoodsPrice, D_GoodsPrice, "jxc_goodsprice") \
  QUARROW_QUERY_NO_SOURCE(Q_GoodsPrin, "jxc_dhzp, jxc_goods") \
  QUARROW_QUERY(Q_GoodsClass, D_GoodsClass, "jxc_goodsclass") \
  QUARROW_QUERY(Q_Importchk, D_Importchk, "jxc_importchk") \
  QUARROW_QUERY(Q_Import, D_Import, "jxc_import") \
  QUARROW_QUERY_NO_SOURCE(Q_Excel, "") \
  QUARROW_QUERY(Q_ImportData, D_ImportData, "jxc_importdata") \
  QUARROW_QUERY_NO_SOURCE(Q_GoodsRemind, "jxc_import") \
  QUARROW_QUERY(Q_GhsType, D_GhsType, "jxc_ghstype") \
  QUARROW_QUERY(Q_Zone, D_Zone, "jxc_zone") \
  QUARROW_QUERY(Q_Ghsxx, D_Ghsxx, "jxc_ghsxx") \
  QUARROW_QUERY(Q_Khtype, D_KhType, "jxc_khtype") \
  QUARROW_QUERY(Q_Khxx, D_Khxx, "jxc_khxx") \
  QUARROW_QUERY(Q_User, D_User, "jxc_user") \
  QUARROW_QUERY(Q_Admin, D_Admin, "jxc_admin, jxc_role") \
  QUARROW_QUERY(Q_Goods1, D_Goods1, "jxc_goods") \
  QUARROW_QUERY(Q_Goods2, D_Goods2, "jxc_goods, jxc_kcsp") \
  QUARROW_QUERY(Q_Kcsp, D_Kcsp, "jxc_goods, jxc_goodsclass, jxc_kcsp") \
  QUARROW_QUERY(Q_Jhsp, D_Jhsp, "jxc_goods, jxc_jhsp") \
  QUARROW_QUERY(Q_Djbz, D_Djbz, "jxc_djbz") \
  QUARROW_QUERY(Q_DjbzLs, D_DjbzLs, "jxc_jhd") \
  QUARROW_QUERY(Q_GhsxxLs, D_GhsxxLs, "jxc_ghsxx, jxc_goodslist") \
  QUARROW_QUERY(Q_GoodsJh, D_GoodsJh, "jxc_goods") \
  QUARROW_QUERY(Q_JhLs, D_JhLs, "jxc_jhsp, jxc_jhd") \
  QUARROW_QUERY(Q_Tempspxf, D_Tempspxf, "jxc_tempspxf, jxc_goods") \
  QUARROW_QUERY(Q_Zjjh, D_Zjjh, "jxc_goodslist") \
  QUARROW_QUERY(Q_JhImport, D_JhImport, "jxc_tempspxf, jxc_goods") \
  QUARROW_QUERY(Q_Zjbj, D_Zjbj, "jxc_goods, jxc_ghsbj, jxc_user") \
  QUARROW_QUERY(Q_Shdj, D_Shdj, "jxc_shdj, jxc_khxx, jxc_ckxx") \
  QUARROW_QUERY(Q_Shsp, D_Shsp, "jxc_shsp, jxc_goods") \
  QUARROW_QUERY(Q_Thsp, D_Thsp, "jxc_goods, jxc_thsp") \
  QUARROW_QUERY(Q_GoodsTh, D_GoodsTh, "jxc_goods, jxc_jhsp, jxc_kcsp") \
  QUARROW_QUERY(Q_Jhd, D_Jhd, "jxc_jhd, jxc_ghsxx, jxc_ckxx") \
  QUARROW_QUERY(Q_Jhsp2, D_Jhsp2, "jxc_jhsp, jxc_goods") \
  QUARROW_QUERY(Q_GoodsHZ, D_GoodsHZ, "jxc_goods, jxc_jhsp, jxc_jhd") \
  QUARROW_QUERY(Q_GoodsList, D_GoodsList, "jxc_goodslist, jxc_goods, jxc_jhd") \
  QUARROW_QUERY(Q_Thd, D_Thd, "jxc_thd, jxc_ghsxx, jxc_ckxx") \
  QUARROW_QUERY(Q_Thsp2, D_Thsp2, "jxc_thsp, jxc_goods") \
  QUARROW_QUERY(Q_GoodsListTh, D_GoodsListTh, "jxc_goodslist") \
  QUARROW_QUERY(Q_GhsDJ, D_GhsDJ, "jxc_jhd, jxc_ghsxx, jxc_user") \
  QUARROW_QUERY(Q_GhsDjFk, D_GhsDjFk, "jxc_jhd, jxc_ghsxx, jxc_user") \
  QUARROW_QUERY(Q_GhsQk, D_GhsQk, "jxc_jhd, jxc_ghsxx, jxc_thd") \
  QUARROW_QUERY(Q_GHsGh, D_GhsGh, "jxc_goods, jxc_jhsp, jxc_jhd") \
  QUARROW_QUERY(Q_Xjyh, D_Xjyh, "jxc_xjyh, jxc_ghsxx") \
  QUARROW_QUERY(Q_GhsDJ2, D_GhsDJ2, "jxc_jhd, jxc_ghsxx, jxc_user") \
  QUARROW_QUERY(Q_Fkfs, D_Fkfs, "jxc_fkfs") \
  QUARROW_QUERY(Q_KhxxLs, D_KhxxLs, "jxc_khxx, jxc_goodslist") \
  QUARROW_QUERY(Q_GoodsXs, D_GoodsXs, "jxc_goods, jxc_kcsp") \
  QUARROW_QUERY(Q_Zjsp, D_Zjsp, "jxc_goods, jxc_goodslist") \
  QUARROW_QUERY(Q_XsLs, D_XsLs, "jxc_lsxssp, jxc_lsxsd") \
  QUARROW_QUERY(Q_Khbj, D_Khbj, "jxc_goods, jxc_khbj, jxc_user") \
  QUARROW_QUERY(Q_Lsxsd, D_Lsxsd, "jxc_lsxsd, jxc_khxx, jxc_ckxx") \
  QUARROW_QUERY(Q_Xsth, D_Xsth, "jxc_goods, jxc_xsthsp") \
  QUARROW_QUERY(Q_GoodsClassXsth, D_GoodsClassXsth, "jxc_goodsclass") \
  QUARROW_QUERY(Q_GCSpxs, D_GCSpxs, "jxc_goodsclass") \
  QUARROW_QUERY(Q_Xsthd, D_Xsthd, "jxc_xsthd, jxc_khxx, jxc_ckxx") \
  QUARROW_QUERY(Q_Xsth2, D_Xsth2, "jxc_xsthsp, jxc_goods") \
  QUARROW_QUERY(Q_GoodsKhHZ, D_GoodsKhHZ, "jxc_goods, jxc_xsthsp, jxc_xsthd") \
  QUARROW_QUERY(Q_GoodsXsth, D_GoodsXsth, "jxc_goodslist") \
  QUARROW_QUERY(Q_Lsxssp, D_Lsxssp, "jxc_goods, jxc_lsxssp") \
  QUARROW_QUERY(Q_Lsxssp2, D_Lsxssp2, "jxc_goods, jxc_lsxssp") \
  QUARROW_QUERY(Q_GXsHZ, D_GXsHZ, "jxc_goods, jxc_lsxssp, jxc_lsxsd") \
  QUARROW_QUERY(Q_GList, D_GList, "jxc_goodslist, jxc_goods, jxc_lsxsd") \
  QUARROW_QUERY(Q_GList2, D_GList2, "jxc_goodslist, jxc_goods, jxc_lsxsd") \
  QUARROW_QUERY(Q_GoodsCX, D_GoodsCX, "jxc_goods, jxc_goodsclass") \
  QUARROW_QUERY_NO_SOURCE(Q_ChartXS, "jxc_lsxssp, jxc_lsxsd, jxc_goods") \
  QUARROW_QUERY(Q_GXsHH, D_GXsHH, "jxc_goods, jxc_lsxssp, jxc_kcsp") \
  QUARROW_QUERY(Q_GCXshh, D_GCXshh, "jxc_goodsclass") \
  QUARROW_QUERY(Q_ThxsAdd, D_ThxsAdd, "jxc_tempspxf, jxc_goods, jxc_ghsxx") \
  QUARROW_QUERY(Q_GoodsThxs, D_GoodsThxs, "jxc_goods, jxc_kcsp") \
  QUARROW_QUERY(Q_Thxs, D_Thxs, "jxc_goods, jxc_lsxssp, jxc_ghsxx") \
  QUARROW_QUERY(Q_Dhxsd, D_Dhxsd, "jxc_lsxsd, jxc_khxx, jxc_ckxx") \
  QUARROW_QUERY(Q_Dhxssp, D_Dhxssp, "jxc_lsxssp, jxc_goods, jxc_ghsxx") \
  QUARROW_QUERY(Q_DhxsHZ, D_DhxsHZ, "jxc_goods, jxc_lsxssp, jxc_lsxsd") \
  QUARROW_QUERY(Q_DhxsGoods, D_DhxsGoods, "jxc_lsxssp, jxc_lsxsd, jxc_ghsxx") \
  QUARROW_QUERY(Q_DhxsMxb, D_DhxsMxb, "jxc_goodslist, jxc_lsxsd, jxc_lsxssp") \
  QUARROW_QUERY(Q_Hyxx, D_Hyxx, "jxc_hyxx, jxc_hyfl, jxc_hyyh") \
  QUARROW_QUERY(Q_Posxsd, D_Posxsd, "jxc_hyxsd, jxc_dhd") \
  QUARROW_QUERY(Q_Hyfl, D_Hyfl, "jxc_hyfl") \
  QUARROW_QUERY(Q_Jfdh, D_Jfdh, "jxc_jfdh, jxc_hyxx") \
  QUARROW_QUERY(Q_Posxs, D_Posxs, "jxc_lsxssp, jxc_goods, jxc_kcsp") \
  QUARROW_QUERY(Q_PosGoods, D_PosGoods, "jxc_goods, jxc_kcsp") \
  QUARROW_QUERY(Q_PosJg, D_PosJg, "jxc_posxsd, jxc_hyxx") \
  QUARROW_QUERY(Q_KhDj, D_KhDj, "jxc_lsxsd, jxc_khxx, jxc_user") \
  QUARROW_QUERY(Q_KhDjList, D_KhDjList, "jxc_goodslist") \
  QUARROW_QUERY(Q_KhDjFk, D_KhDjFk, "jxc_lsxsd, jxc_khxx, jxc_user") \
  QUARROW_QUERY(Q_KhQk, D_KhQk, "jxc_lsxsd, jxc_khxx, jxc_xsthd") \
  QUARROW_QUERY(Q_Yhzh, D_Yhzh, "jxc_yhzh") \
  QUARROW_QUERY(Q_GXsHZ3, D_GXsHZ3, "jxc_goods, jxc_lsxssp, jxc_lsxsd") \
  QUARROW_QUERY(Q_GList3, D_GList3, "jxc_goodslist, jxc_goods, jxc_lsxsd") \
  QUARROW_QUERY(Q_Glist4, D_GList4, "jxc_goodslist, jxc_goods, jxc_lsxsd") \
  QUARROW_QUERY_NO_SOURCE(Q_ChartXS2, "jxc_goodslist, jxc_khxx") \
  QUARROW_QUERY(Q_GThHZ, D_GThHZ, "jxc_goods, jxc_xsthsp, jxc_xsthd") \
  QUARROW_QUERY(Q_GList5, D_GLIst5, "jxc_goodslist, jxc_goods, jxc_lsxsd") \
  QUARROW_QUERY(Q_GList6, D_GList6, "jxc_goodslist, jxc_xsthd, jxc_khxx") \
  QUARROW_QUERY(Q_Khzw, D_Khzw, "jxc_khxx, jxc_lsxsd, jxc_xsthd") \
  QUARROW_QUERY(Q_Khhk, D_Khhk, "jxc_khfk, jxc_khxx, jxc_user") \
  QUARROW_QUERY(Q_Khsj, D_Khsj, "jxc_khfk, jxc_khxx, jxc_user") \
  QUARROW_QUERY(Q_Khlxtj, D_Khlxtj, "jxc_khxx, jxc_goodslist") \
  QUARROW_QUERY(Q_Khlxtj2, D_Khlxtj2, "jxc_khxx, jxc_goodslist") \
  QUARROW_QUERY_NO_SOURCE(Q_ChartKh, "jxc_khxx, jxc_goodslist") \
  QUARROW_QUERY(Q_KhZone, D_KhZone, "jxc_khxx, jxc_goodslist") \
  QUARROW_QUERY(Q_GhsXs, D_GhsXs, "jxc_goodslist, jxc_goods, jxc_ghsxx") \
  QUARROW_QUERY(Q_Glist7, D_Glist7, "jxc_goodslist, jxc_ghsxx, jxc_goods") \
  QUARROW_QUERY(Q_Ghszw, D_Ghszw, "jxc_ghsxx, jxc_lsxssp, jxc_goods") \
  QUARROW_QUERY(Q_Dbsp, D_Dbsp, "jxc_goods, jxc_dbsp") \
  QUARROW_QUERY(Q_DbGoods1, D_DbGoods1, "jxc_goods, jxc_kcsp") \
  QUARROW_QUERY(Q_DbGoods2, D_DbGoods2, "jxc_goods, jxc_kcsp") \
  QUARROW_QUERY(Q_GClass, D_GClass, "jxc_goodsclass") \
  QUARROW_QUERY(Q_Spxf, D_Spxf, "jxc_tempspxf, jxc_goods") \
  QUARROW_QUERY(Q_Dbdjb, D_Dbdjb, "jxc_kcdbd, jxc_ckxx, jxc_user") \
  QUARROW_QUERY(Q_Dbdjb1, D_Dbdjb1, "jxc_dbsp, jxc_goods") \
  QUARROW_QUERY(Q_Dbhzb, D_Dbhzb, "jxc_goods, jxc_dbsp") \
  QUARROW_QUERY(Q_Dbhzb1, D_Dbhzb1, "jxc_kcdbd, jxc_dbsp, jxc_ckxx") \
  QUARROW_QUERY(Q_Dbmxb, D_Dbmxb, "jxc_kcdbd, jxc_dbsp, jxc_ckxx") \
  QUARROW_QUERY(Q_Goods3, D_Goods3, "jxc_goods, jxc_kcsp") \
  QUARROW_QUERY(Q_Cfsp, D_Cfsp, "jxc_cfsp, jxc_goods, jxc_ckxx") \
  QUARROW_QUERY(Q_CfspTmp, D_CfspTmp, "jxc_cfsptmp") \
  QUARROW_QUERY(Q_Kbsp, D_Kbsp, "jxc_kbsp, jxc_goods, jxc_ckxx") \
  QUARROW_QUERY(Q_CfspTmp1, D_CfspTmp1, "jxc_cfsptmp") \
  QUARROW_QUERY(Q_Cfd, D_Cfd, "jxc_cfd, jxc_goods, jxc_ckxx") \
  QUARROW_QUERY(Q_Cfsp1, D_Cfsp1, "jxc_cfsp, jxc_goods, jxc_ckxx") \
  QUARROW_QUERY(Q_Kbd, D_Kbd, "jxc_kbd, jxc_goods, jxc_ckxx") \
  QUARROW_QUERY(Q_Kbsp1, D_Kbsp1, "jxc_kbsp, jxc_goods, jxc_ckxx") \
  QUARROW_QUERY(Q_Bsby, D_Bsby, "jxc_goods, jxc_bssp") \
  QUARROW_QUERY(Q_GList8, D_GList8, "jxc_goods, jxc_kcsp") \
  QUARROW_QUERY(Q_GList9, D_GList9, "jxc_goods, jxc_kcsp") \
  QUARROW_QUERY(Q_GClass2, D_GClass2, "jxc_goodsclass") \
  QUARROW_QUERY(Q_Spxf2, D_Spxf2, "jxc_tempspxf, jxc_goods") \
  QUARROW_QUERY(Q_Bsby1, D_Bsby1, "jxc_bsd, jxc_ckxx, jxc_user") \
  QUARROW_QUERY(Q_BsbyList, D_BsbyList, "jxc_bssp, jxc_goods, jxc_goodsclass") \
  QUARROW_QUERY(Q_BsbyHzb, D_BsbyHzb, "jxc_goods, jxc_bssp") \
  QUARROW_QUERY(Q_BsbyList2, D_BsbyList2, "jxc_bsd, jxc_bssp, jxc_ckxx") \
  QUARROW_QUERY(Q_BsbyList3, D_BsbyList3, "jxc_bsd, jxc_bssp, jxc_goods") \
  QUARROW_QUERY(Q_Kcpd, D_Kcpd, "jxc_kcpd, jxc_ckxx") \
  QUARROW_QUERY(Q_Kcpd1, D_Kcpd1, "jxc_kcpd, jxc_goods, jxc_goodsclass") \
  QUARROW_QUERY(Q_GListPd, D_GListPd, "jxc_kcsp, jxc_goods, jxc_kcpd") \
  QUARROW_QUERY(Q_GListPd1, D_GListPd1, "jxc_kcsp, jxc_goods, jxc_kcpd") \
  QUARROW_QUERY(Q_PdList, D_PdList, "jxc_kcpd, jxc_goods") \
  QUARROW_QUERY(Q_GClass3, D_GClass3, "jxc_goodsclass") \
  QUARROW_QUERY(Q_GClass4, D_GClass4, "jxc_goodsclass") \
  QUARROW_QUERY(Q_PdStep1, D_PdStep1, "jxc_kcpdtemp") \
  QUARROW_QUERY(Q_PdStep2, D_PdStep2, "jxc_kcpd, jxc_goods, jxc_ckxx") \
  QUARROW_QUERY(Q_PdStep3, D_PdStep3, "jxc_goods, jxc_kcsp, jxc_kcpd") \
  QUARROW_QUERY(Q_PdStep4, D_PdStep4, "jxc_kcpd, jxc_goods, jxc_ckxx") \
  QUARROW_QUERY(Q_Kcpd2, D_Kcpd2, "jxc_kcpd, jxc_goods, jxc_ckxx") \
  QUARROW_QUERY(Q_Kccx1, D_Kccx1, "jxc_goods, jxc_kcsp") \
  QUARROW_QUERY(Q_GClass5, D_GClass5, "jxc_goodsclass") \
  QUARROW_QUERY(Q_KccxMx1, D_KccxMx1, "jxc_goods, jxc_jhd, jxc_jhsp") \
  QUARROW_QUERY(Q_KccxMx2, D_KccxMx2, "jxc_goods, jxc_ckxx, jxc_kcsp") \
  QUARROW_QUERY(Q_Ckjth, D_Ckjth, "jxc_ckjth, jxc_goods") \
  QUARROW_QUERY(Q_Ckjth2, D_Ckjth2, "jxc_kcsp, jxc_goods, jxc_goodsclass") \
  QUARROW_QUERY(Q_GClass6, D_GClass6, "jxc_goodsclass") \
  QUARROW_QUERY(Q_Ckjth1, D_Ckjth1, "jxc_ckjth, jxc_goods") \
  QUARROW_QUERY(Q_Kccx2, D_Kccx2, "jxc_goods, jxc_jhsp, jxc_jhd") \
  QUARROW_QUERY(Q_GClass7, D_GClass7, "jxc_goodsclass") \
  QUARROW_QUERY(Q_GClass8, D_GClass8, "jxc_goodsclass") \
  QUARROW_QUERY(Q_Goods4, D_Goods4, "jxc_goods, jxc_goodsclass") \
  QUARROW_QUERY(Q_Goods5, D_Goods5, "jxc_goods") \
  QUARROW_QUERY(Q_Jhxsmx, D_Jhxsmx, "jxc_jhd, jxc_jhsp, jxc_ghsxx") \
  QUARROW_QUERY(Q_Kcjs, D_Kcjs, "jxc_kcjs") \
  QUARROW_QUERY(Q_GList10, D_GList10, "jxc_goodslist, jxc_goods") \
  QUARROW_QUERY(Q_GHZ, D_GHZ, "jxc_goodslist, jxc_goods") \
  QUARROW_QUERY(Q_GHZ2, D_GHZ2, "jxc_goodslist, jxc_goods, jxc_goodsclass") \
  QUARROW_QUERY(Q_Ywytj, D_Ywytj, "jxc_jhd, jxc_ghsxx, jxc_user") \
  QUARROW_QUERY(Q_Ywytj1, D_Ywytj1, "jxc_jhsp, jxc_goods") \
  QUARROW_QUERY(Q_Ywytj2, D_Ywytj2, "jxc_goodslist") \
  QUARROW_QUERY(Q_Xstj, D_Xstj, "jxc_khfk, jxc_khxx, jxc_user") \
  QUARROW_QUERY(Q_Xstj1, D_Xstj1, "jxc_lsxssp, jxc_goods") \
  QUARROW_QUERY(Q_Xstj2, D_Xstj2, "jxc_goods, jxc_goodslist") \
  QUARROW_QUERY(Q_Xstj3, D_Xstj3, "jxc_goodslist") \
  QUARROW_QUERY(Q_Xstj4, D_Xstj4, "jxc_goodslist") \
  QUARROW_QUERY(Q_Xstj5, D_Xstj5, "jxc_user, jxc_lsxsd, jxc_xsthd") \
  QUARROW_QUERY(Q_Xstj6, D_Xstj6, "jxc_khxx, jxc_lsxsd, jxc_xsthd") \
  QUARROW_QUERY(Q_Sptj1, D_Sptj1, "jxc_goodslist, jxc_goods") \
  QUARROW_QUERY(Q_Tjfx, D_Tjfx, "jxc_tempspxf") \
  QUARROW_QUERY(Q_Sptj2, D_Sptj2, "jxc_goodslist") \
  QUARROW_QUERY(Q_Sptj3, D_Sptj3, "jxc_goodslist, jxc_goods, jxc_goodsclass") \
  QUARROW_QUERY(Q_Sptj4, D_Sptj4, "jxc_goodslist, jxc_goods") \
  QUARROW_QUERY(Q_Sptj5, D_Sptj5, "jxc_ghsxx, jxc_goodslist, jxc_goods") \
  QUARROW_QUERY(Q_Sptj6, D_Sptj6, "jxc_goodslist, jxc_goods, jxc_ghsxx") \
  QUARROW_QUERY(Q_Sptj7, D_Sptj7, "jxc_goodslist, jxc_goods") \
  QUARROW_QUERY(Q_Sptj8, D_Sptj8, "jxc_goodslist, jxc_goods, jxc_ghsxx") \
  QUARROW_QUERY(Q_Xsph1, D_Xsph1, "jxc_goods, jxc_goodslist") \
  QUARROW_QUERY(Q_Goods6, D_Goods6, "jxc_goods, jxc_goodsclass") \
  QUARROW_QUERY(Q_Xsph2, D_Xsph2, "jxc_goods, jxc_goodslist, jxc_goodsclass") \
  QUARROW_QUERY(Q_Xsph3, D_Xsph3, "jxc_goodslist, jxc_khxx") \
  QUARROW_QUERY(Q_Xsph4, D_Xsph4, "jxc_goodslist, jxc_khxx") \
  QUARROW_QUERY(Q_Xsph5, D_Xsph5, "jxc_goodslist") \
  QUARROW_QUERY(Q_Xsph6, D_Xsph6, "jxc_goodslist") \
  QUARROW_QUERY(Q_Xsph7, D_Xsph7, "jxc_goods, jxc_goodslist") \
  QUARROW_QUERY(Q_Yyfx1, D_Yyfx1, "jxc_tempyyfx") \
  QUARROW_QUERY(Q_Yyfx2, D_Yyfx2, "jxc_kcjs") \
  QUARROW_QUERY(Q_Cwbb1, D_Cwbb1, "jxc_khxx, jxc_ghsxx") \
  QUARROW_QUERY(Q_Cwbb2, D_Cwbb2, "jxc_jhd, jxc_ghsxx, jxc_user") \
  QUARROW_QUERY(Q_Ghszh1, D_Ghszh1, "jxc_jhd, jxc_ghsxx, jxc_user") \
  QUARROW_QUERY(Q_Ghszh2, D_Ghszh2, "jxc_jhsp, jxc_goods") \
  QUARROW_QUERY(Q_Ghslx, D_Ghslx, "jxc_ghslx, jxc_user") \
  QUARROW_QUERY(Q_Khzh1, D_Khzh1, "jxc_lsxsd, jxc_khxx, jxc_user") \
  QUARROW_QUERY(Q_Khzh2, D_Khzh2, "jxc_lsxssp, jxc_goods") \
  QUARROW_QUERY(Q_Khlx, D_Khlx, "jxc_khlx, jxc_user") \
  QUARROW_QUERY(Q_Ywygl1, D_Ywygl1, "jxc_jhd, jxc_ghsxx, jxc_user") \
  QUARROW_QUERY(Q_Ywygl2, D_Ywygl2, "jxc_lsxssp, jxc_goods") \
  QUARROW_QUERY(Q_Ywyrz, D_Ywyrz, "jxc_ywyrz") \
  QUARROW_QUERY(Q_Khbj2, D_Khbj2, "jxc_khbj, jxc_goods, jxc_khxx") \
  QUARROW_QUERY(Q_Ghsbj2, D_Ghsbj2, "jxc_ghsbj, jxc_goods, jxc_ghsxx") \
  QUARROW_QUERY(Q_GListA, D_GListA, "jxc_goods") \
  QUARROW_QUERY(Q_GListB, D_GListB, "jxc_goods") \
  QUARROW_QUERY(Q_Spxf3, D_Spxf3, "jxc_tempspxf, jxc_goods") \
  QUARROW_QUERY(Q_GClass9, D_GClass9, "jxc_goodsclass") \
  QUARROW_QUERY(Q_Khjh1, D_Khjh1, "jxc_jhgl, jxc_goods, jxc_khxx") \
  QUARROW_QUERY(Q_Jhadd, D_Jhadd, "jxc_jhgl, jxc_goods") \
  QUARROW_QUERY(Q_Khjh2, D_Khjh2, "jxc_jhgl, jxc_goods, jxc_user") \
  QUARROW_QUERY(Q_Jhlist, D_Jhlist, "jxc_jhgl, jxc_goods") \
  QUARROW_QUERY(Q_Khjh3, D_Khjh3, "jxc_khxx, jxc_jhgl, jxc_kcsp") \
  QUARROW_QUERY(Q_Khjh4, D_Khjh4, "jxc_jhgl, jxc_goods, jxc_ckxx") \
  QUARROW_QUERY(Q_Khjh5, D_Khjh5, "jxc_goods, jxc_jhgl, jxc_kcsp") \
  QUARROW_QUERY(Q_Khjh6, D_Khjh6, "jxc_jhgl, jxc_goods, jxc_khxx") \
  QUARROW_QUERY(Q_Spjj, D_Spjj, "jxc_kcsp, jxc_goods, jxc_ckxx") \
  QUARROW_QUERY(Q_Sjtx1, D_Sjtx1, "jxc_lsxsd, jxc_khxx, jxc_user") \
  QUARROW_QUERY(Q_Sjtx2, D_Sjtx2, "jxc_goods") \
  QUARROW_QUERY(Q_Sjtx3, D_Sjtx3, "jxc_tx, jxc_goods, jxc_admin") \
  QUARROW_QUERY(Q_Goods7, D_Goods7, "jxc_goods") \
  QUARROW_QUERY(Q_Fysr1, D_Fysr1, "jxc_fylx, jxc_yyfy") \
  QUARROW_QUERY(Q_Fysr2, D_Fysr2, "jxc_yyfy, jxc_user") \
  QUARROW_QUERY(Q_Fylx, D_Fylx, "jxc_fylx") \
  QUARROW_QUERY(Q_Xjyh1, D_Xjyh1, "jxc_yhzh") \
  QUARROW_QUERY(Q_Xjyh2, D_Xjyh2, "jxc_xjyh") \
  QUARROW_QUERY(Q_Gdzc, D_Gdzc, "jxc_zcmx") \
  QUARROW_QUERY(Q_Cwbb3, D_Cwbb3, "jxc_tempspxf") \
  QUARROW_QUERY(Q_Cwbb4, D_Cwbb4, "jxc_lsxsd, jxc_user, jxc_xsthd") \
  QUARROW_QUERY(Q_Cwbb5, D_Cwbb5, "jxc_tempspxf") \
  QUARROW_QUERY(Q_Kccx0, D_Kccx0, "jxc_goods, jxc_kcsp") \
  QUARROW_QUERY(Q_Djcx1, D_Djcx1, "jxc_jhd, jxc_ghsxx, jxc_user") \
  QUARROW_QUERY(Q_Djcx2, D_Djcx2, "jxc_jhsp, jxc_goods") \
  QUARROW_QUERY(Q_Zmhz, D_Zmhz, "jxc_ghsxx, jxc_jhd, jxc_thd") \
  QUARROW_QUERY(Q_Log, D_Log, "jxc_log") \
  QUARROW_QUERY(Q_Nzjs, D_Nzjs, "jxc_nj") \
  QUARROW_QUERY(Q_Tm, D_Tm, "jxc_tm, jxc_goods") \
  QUARROW_QUERY(Q_Goods8, D_Goods8, "jxc_goods") \
  QUARROW_QUERY(Q_Role, D_Role, "jxc_role") \
  QUARROW_QUERY(Q_Jbgl, D_Jbgl, "jxc_jbgl") \
  QUARROW_QUERY(Q_Khlsfx, D_Khlsfx, "jxc_khxx, jxc_goodslist") \
  QUARROW_QUERY(Q_Khlsfx1, D_Khlsfx1, "jxc_goodslist") \
  QUARROW_QUERY(Q_ChartCwbb, D_ChartCwbb, "") \
  QUARROW_QUERY(Q_ChartCwbb2, D_ChartCwbb2, "") \
  QUARROW_QUERY(Q_ChartXsdjcs, D_ChartXsdjcs, "") \
  QUARROW_QUERY(Q_ChartDpfx1, D_ChartDpfx1, "") \
  QUARROW_QUERY(Q_ChartDpfx2, D_ChartDpfx2, "") \
  QUARROW_QUERY(Q_Kccbtj, D_Kccbtj, "") \
  QUARROW_QUERY(Q_GClassA, D_GClassA, "jxc_goodsclass") \
  QUARROW_QUERY(Q_Dxdz, D_Dxdz, "jxc_goodsclass") \
  QUARROW_QUERY(Q_PosxsSyy, D_PosxsSyy, "jxc_posxssp, jxc_posxsd, jxc_goods") \
  QUARROW_QUERY(Q_PosJg2, D_PosJg2, "jxc_posxssp, jxc_goods") \
  QUARROW_QUERY(Q_PosDyxp, D_PosDyxp, "jxc_posxsd, jxc_hyxx") \
  QUARROW_QUERY(Q_PosDyxp2, D_PosDyxp2, "jxc_posxssp, jxc_goods") \
  QUARROW_QUERY(Q_Dhzp, D_Dhzp, "jxc_dhzp, jxc_goods") \
  QUARROW_QUERY(Q_Posth, D_Posth, "jxc_posthsp, jxc_goods") \
  QUARROW_QUERY(Q_Poslsz, D_Poslsz, "jxc_posxsd, jxc_user") \
  QUARROW_QUERY(Q_Poslsz2, D_Poslsz2, "jxc_posxssp, jxc_goods, jxc_hyxx") \
  QUARROW_QUERY(Q_Posxsph1, D_Posxsph1, "jxc_goodslist") \
  QUARROW_QUERY(Q_Posxsph2, D_Posxsph2, "jxc_goodslist, jxc_admin") \
  QUARROW_QUERY(Q_Posxsph3, D_Posxsph3, "jxc_goodslist, jxc_goodsclass, jxc_goods") \
  QUARROW_QUERY(Q_Poshy, D_Poshy, "jxc_posthd, jxc_hyxx, jxc_posxsd") \
  QUARROW_QUERY(Q_Poshy1, D_Poshy1, "jxc_posxssp, jxc_goods") \
  QUARROW_QUERY(Q_Possytj, D_Possytj, "jxc_posxsd, jxc_posthd, jxc_admin") \
  QUARROW_QUERY(Q_Possytj1, D_Possytj1, "jxc_posxsd") \
  QUARROW_QUERY(Q_Poscrk, D_Poscrk, "jxc_crk") \
  QUARROW_QUERY(Q_Postj, D_Postj, "jxc_goodslist") \
  QUARROW_QUERY(Q_Postjmx, D_Postjmx, "jxc_posxssp, jxc_posxsd, jxc_posthsp") \
  QUARROW_QUERY(Q_Posrjd, D_Posrjd, "jxc_rjd") \
  QUARROW_QUERY(Q_Posrjmx1, D_Posrjmx1, "jxc_rjsp, jxc_goods") \
  QUARROW_QUERY(Q_Posrjmx2, D_Posrjmx2, "jxc_posxsd, jxc_user, jxc_posxssp") \
  QUARROW_QUERY(Q_SptjClass, D_SptjClass, "jxc_goodsclass") \
  QUARROW_QUERY(Q_Sptj, D_Sptj, "jxc_goods, jxc_goodsclass") \
  QUARROW_QUERY(Q_Sptjmx, D_Sptjmx, "jxc_sptjtmp") \
  QUARROW_QUERY(Q_Sptjtmp, D_Sptjtmp, "jxc_sptjtmp") \
  QUARROW_QUERY(Q_Sptjcx, D_Sptjcx, "jxc_sptjb, jxc_goods") \
  QUARROW_QUERY(Q_Zpgl, D_Zpgl, "jxc_dhzp, jxc_dhd, jxc_goods") \
  QUARROW_QUERY(Q_Hyyh, D_Hyyh, "jxc_hyyh") \
  QUARROW_QUERY(Q_Tssp, D_Tssp, "jxc_goods") \
  QUARROW_QUERY(Q_GoodsC, D_GoodsC, "jxc_goods") \
  QUARROW_QUERY(Q_Zp, D_Zp, "jxc_goods") \
  QUARROW_QUERY(Q_Hyxx2, D_Hyxx2, "jxc_hyxx, jxc_hyfl, jxc_hyyh") \
  QUARROW_QUERY(Q_Hycstmp, D_Hycstmp, "jxc_goods") \
  QUARROW_QUERY(Q_Goods9, D_Goods9, "jxc_goods") \
  QUARROW_QUERY(Q_Hycs, D_Hycs, "jxc_goods") \
  QUARROW_QUERY(Q_hyplxf, D_hyplxf, "jxc_hyxx, jxc_hyfl, jxc_hyyh") \
  QUARROW_QUERY(Q_Hyxf, D_Hyxf, "jxc_hyxf, jxc_hyxx") \
  QUARROW_QUERY(Q_HyTree, D_HyTree, "jxc_hyxx") \
  QUARROW_QUERY(Q_HyTree2, D_HyTree2, "jxc_hyxx, jxc_hyfl, jxc_hyyh") \
  QUARROW_QUERY(Q_Qtxsd, D_Qtxsd, "jxc_lsxsd, jxc_xsthd") \
  QUARROW_QUERY(Q_Qtxssp, D_Qtxssp, "jxc_lsxssp, jxc_goods") \
  QUARROW_QUERY(Q_Spxf4, D_Spxf4, "jxc_tempspxf, jxc_goods") \
  QUARROW_QUERY(Q_Qtxsgd, D_Qtxsgd, "jxc_lsxssptemp, jxc_hyxx") \
  QUARROW_QUERY(Q_Qtxsgd2, D_Qtxsgd2, "jxc_lsxssptemp, jxc_goods") \
  QUARROW_QUERY(Q_Hyjc, D_Hyjc, "jxc_goods") \
  QUARROW_QUERY(Q_Dtzp, D_Dtzp, "jxc_hyzp, jxc_goods") \
  QUARROW_QUERY(Q_Dtzp2, D_Dtzp2, "jxc_hyzp, jxc_goods") \
  QUARROW_QUERY(Q_Hyxx3, D_Hyxx3, "jxc_hyxx, jxc_hyfl, jxc_hyyh") \
  QUARROW_QUERY(Q_Hyxx4, D_Hyxx4, "jxc_hyxx, jxc_hyfl, jxc_hyyh") \
  QUARROW_QUERY(Q_GListC, D_GListC, "jxc_goodslist") \
  QUARROW_QUERY(Q_GListD, D_GListD, "jxc_lsxssp, jxc_lsxsd, jxc_goods") \
  QUARROW_QUERY(Q_Hyxs, D_Hyxs, "jxc_lsxssp, jxc_lsxsd, jxc_goods") \
  QUARROW_QUERY(Q_Jbgl2, D_Jbgl2, "jxc_jbgl2") \
  QUARROW_QUERY(Q_Wxd1, D_Wxd1, "jxc_lsxsd, jxc_khxx, jxc_user") \
  QUARROW_QUERY(Q_Wxd2, D_Wxd2, "jxc_wxd, jxc_user") \
  QUARROW_QUERY(Q_Wxd3, D_Wxd3, "jxc_wxd, jxc_user, jxc_khxx") \
  QUARROW_QUERY(Q_Wxd4, D_Wxd4, "jxc_wxsp, jxc_goods") \
  QUARROW_QUERY(Q_Wxd5, D_Wxd5, "jxc_wxsp, jxc_goods") \
  QUARROW_QUERY(Q_Wxd6, D_Wxd6, "jxc_goodslist") \
  QUARROW_QUERY(Q_Spxf5, D_Spxf5, "jxc_tempspxf, jxc_goods, jxc_ckxx") \
  QUARROW_QUERY(Q_Ysk, D_Ysk, "jxc_ysyfk, jxc_ghsxx") \
  QUARROW_QUERY(Q_Yskhz, D_Yskhz, "jxc_ghsxx, jxc_ysyfk") \
  QUARROW_QUERY(Q_Yskdj, D_Yskdj, "jxc_ysyfk, jxc_user, jxc_ghsxx") \
  QUARROW_QUERY(Q_Cfsh2, D_Cfsh2, "jxc_cfsp, jxc_goods, jxc_ckxx") \
  QUARROW_QUERY(Q_Kbsh, D_Kbsh, "jxc_kbd, jxc_goods, jxc_ckxx") \
  QUARROW_QUERY(Q_Kbsh2, D_Kbsh2, "jxc_kbsp, jxc_goods, jxc_ckxx") \
  QUARROW_QUERY(Q_Bsbysh, D_Bsbysh, "jxc_bsd, jxc_ckxx, jxc_user") \
  QUARROW_QUERY(Q_Bsbysh2, D_Bsbysh2, "jxc_bssp, jxc_goods, jxc_goodsclass") \
  QUARROW_QUERY(Q_Kcpdsp, D_Kcpdsp, "jxc_kcpdsp, jxc_goods") \
  QUARROW_QUERY(Q_Kcpdsp2, D_Kcpdsp2, "jxc_kcpdsp, jxc_goods") \
  QUARROW_QUERY(Q_Kcpdcx, D_Kcpdcx, "jxc_kcpd") \
  QUARROW_QUERY(Q_Kcpdcx1, D_Kcpdcx1, "jxc_kcpdsp, jxc_goods") \
  QUARROW_QUERY(Q_Kcpdcx2, D_Kcpdcx2, "jxc_kcpdsp, jxc_goods, jxc_kcpd") \
  QUARROW_QUERY(Q_Jxcmx, D_Jxcmx, "jxc_goodsclass, jxc_goods, jxc_goodslist") \
  QUARROW_QUERY(Q_Jxchz, D_Jxchz, "jxc_jxchz, jxc_goods, jxc_goodsclass") \
  QUARROW_QUERY(Q_Spxf8, D_Spxf8, "jxc_tempspxf, jxc_goods, jxc_ckxx") \
  QUARROW_QUERY(Q_Spxf6, D_Spxf6, "jxc_tempspxf, jxc_goods") \
  QUARROW_QUERY(Q_Kcdbsh, D_Kcdbsh, "jxc_kcdbd, jxc_ckxx, jxc_user") \
  QUARROW_QUERY(Q_Kcdbsh2, D_Kcdbsh2, "jxc_dbsp, jxc_goods") \
  QUARROW_QUERY(Q_Cfsh, D_Cfsh, "jxc_cfd, jxc_goods, jxc_ckxx") \
  QUARROW_QUERY(Q_Bqjl, D_Bqjl, "") \
  QUARROW_QUERY(Q_GhsFP, D_GhsFP, "jxc_jhd, jxc_ckxx") \
  QUARROW_QUERY(Q_GhsFP2, D_GhsFP2, "jxc_jhd, jxc_ghsxx, jxc_user") \
  QUARROW_QUERY(Q_Rksp, D_Rksp, "jxc_goods, jxc_rksp, jxc_ckxx") \
  QUARROW_QUERY(Q_Rkd, D_Rkd, "jxc_ckd, jxc_ckxx, jxc_user") \
  QUARROW_QUERY(Q_Rksp2, D_Rksp2, "jxc_cksp, jxc_goods") \
  QUARROW_QUERY(Q_Rkhz, D_Rkhz, "jxc_goods, jxc_cksp, jxc_lsxssp") \
  QUARROW_QUERY(Q_Rkhz2, D_Rkhz2, "jxc_cksp, jxc_ckd, jxc_goods") \
  QUARROW_QUERY(Q_Rklist, D_Rklist, "jxc_cksp, jxc_ckd, jxc_ckxx") \
  QUARROW_QUERY(Q_Cksp, D_Cksp, "jxc_goods, jxc_cksp") \
  QUARROW_QUERY(Q_Plxx, D_Plxx, "jxc_plxx, jxc_goods") \
  QUARROW_QUERY(Q_Dept, D_Dept, "jxc_dept") \
  QUARROW_QUERY(Q_Sms, D_Sms, "jxc_hyxx") \
  QUARROW_QUERY(Q_SmsList, D_SmsList, "jxc_smshy, jxc_hyxx, jxc_sms") \
  QUARROW_QUERY(Q_Cgd, D_Cgd, "jxc_goodslist") \
  QUARROW_QUERY(Q_Cgsp, D_Cgsp, "jxc_goodslist") \
  QUARROW_QUERY(Q_Cgsp2, D_Cgsp2, "jxc_goodslist") \
  QUARROW_QUERY(Q_Cgd3, D_Cgd3, "jxc_goodslist") \
  QUARROW_QUERY(Q_Cgsp3, D_Cgsp3, "jxc_goodslist") \
  QUARROW_QUERY(Q_Hyxftj, D_Hyxftj, "jxc_hyxsd, jxc_hyxx, jxc_hyfl") \
  QUARROW_QUERY(Q_Hyxftj1, D_Hyxftj1, "jxc_posxssp, jxc_goods") \
  QUARROW_QUERY(Q_Hyxftj2, D_Hyxftj2, "jxc_goodslist, jxc_hyxsd, jxc_hyxx") \
  QUARROW_QUERY(Q_Hysr, D_Hysr, "jxc_hyxx") \
  QUARROW_QUERY(Q_Dhzp1, D_Dhzp1, "jxc_dhzp, jxc_dhd, jxc_hyxx")
