#pragma once

// The default keyword, shortcut and macro lists of product 0.
//
// Pair lists hold keyword, code point, keyword, code point, ...; word lists
// hold keywords only. Items are separated by "," and a blank inside an item
// belongs to it ("/ " is a slash followed by one blank). The macro list
// alternates name and expansion, each followed by "%".
namespace JTEDefaultLists {

inline constexpr char Relations[] =
    ">=,8805,<=,8804,<>,8800,!=,8800,=/,8800,=~,8773,->,8594,=>,8658,<=>,8660,"
    "/ ,247,~=,8773,~~,8776,-=,8801,prop,8733";

inline constexpr char Symbols[] =
    "tri,8710,ang,8736,inf,8734,perp,8869,$and,8745,$or,8746,element,8712,"
    "notelement,8713,notsubset,8836,propersubset,8834,subset,8838,tf,8756,"
    "pd,8706,nabla,8711,te,8707,fa,8704,dp,183,es,8709";

inline constexpr char DoubleStruck[] = "CC,8450,ZZ,8484,RR,8477,QQ,8474,NN,8469";

inline constexpr char MiscSymbols[] = "el,8467,-+,8723";

// Starts with the grave accent, the degree keyword.
inline constexpr char Degree[] = "`,176,o,8728";

inline constexpr char CircledNumbers[] =
    "(0),9450,(1),9312,(2),9313,(3),9314,(4),9315,(5),9316,(6),9317,(7),9318,"
    "(8),9319,(9),9320";

inline constexpr char TickCross[] = "ck,10003,tk,10003,cr,10007";

inline constexpr char Greek[] =
    "pi,960,th,952,al,945,be,946,ch,967,de,948,ph,966,ga,947,la,955,mu,956,"
    "rh,961,SI,931,om,969,OM,937,si,963,ep,949,ze,950,et,951,io,953,ka,954,"
    "nu,957,xi,958,ta,964,up,965,ps,968,GA,915,DE,916,TH,920,LA,923,XI,926,"
    "PI,928,UP,933,PH,934,PS,936";

inline constexpr char Units[] = "cm,km,mm,L,mL,cL,kL,ML,mg,kg";

inline constexpr char Functions[] =
    "sin,cos,tan,asin,acos,atan,arcsin,arccos,arctan,sec,cosec,cot,cosh,sinh,"
    "tanh,ln,log,abs,arg,cis,mod,csc,sech,coth,csch,sgn,gint,asec,acosec,acot,"
    "arcsec,arccosec,arccot";

inline constexpr char InverseFunctions[] = "sin-1,cos-1,tan-1";

inline constexpr char PowerShortcuts[] =
    "xx,x2,xxx,x3,xxxx,x4,xxxxx,x5,xxxxxx,x6,yy,y2,yyy,y3,yyyy,y4,yyyyy,y5,"
    "yyyyyy,y6,au,197";

inline constexpr char CodeDraw[] = "int,sigma,sum,product,lim,box,so,@";

inline constexpr char Modifiers[] = "::,:,^^,_";

inline constexpr char Macros[] =
    "qf%x=(-b+-sr(b2-4ac))/2a%pv7%3.1415927%pv20%3.14159265358979323846%";

} // namespace JTEDefaultLists
