// Process-wide procedure variables of the vector primitives. Each is bound at
// start-up to our built-in implementation and may be replaced by the export of
// the same name from the primitive library, when that library is installed.
// Callers always call through the variable.
//
// Semantics are IPP's: lengths count elements; a null pointer gives
// ippStsNullPtrErr and a length or size below 1 ippStsSizeErr, both without
// writing anything; image steps are in bytes; the *Sfs forms multiply the
// exact result by 2^-scaleFactor, round to nearest (ties to even) and
// saturate to the destination type.
#pragma once
#include "dsp/IppTypes.h"

namespace kp {

// Library services.
extern void*(IPP_CALL* ippMalloc)(int len);
extern void(IPP_CALL* ippFree)(void* ptr);
extern IppStatus(IPP_CALL* ippSetFlushToZero)(int value, unsigned int* pUMask);
extern IppStatus(IPP_CALL* ippSetDenormAreZeros)(int value);
extern IppStatus(IPP_CALL* ippSetNumThreads)(int numThr);
extern IppStatus(IPP_CALL* ippGetNumThreads)(int* pNumThr);
extern const IppLibraryVersion*(IPP_CALL* ippGetLibVersion)();

// Audio and list moves.
extern IppStatus(IPP_CALL* ippsZero_64s)(Ipp64s* pDst, int len);
extern IppStatus(IPP_CALL* ippsCopy_64s)(const Ipp64s* pSrc, Ipp64s* pDst, int len);
extern IppStatus(IPP_CALL* ippsCopy_8u)(const Ipp8u* pSrc, Ipp8u* pDst, int len);
// Overlapping source and destination are allowed.
extern IppStatus(IPP_CALL* ippsMove_8u)(const Ipp8u* pSrc, Ipp8u* pDst, int len);

// Fills and copies of 8- and 32-bit elements.
extern IppStatus(IPP_CALL* ippsZero_8u)(Ipp8u* pDst, int len);
extern IppStatus(IPP_CALL* ippsSet_8u)(Ipp8u val, Ipp8u* pDst, int len);
extern IppStatus(IPP_CALL* ippsZero_32s)(Ipp32s* pDst, int len);
extern IppStatus(IPP_CALL* ippsSet_32s)(Ipp32s val, Ipp32s* pDst, int len);
extern IppStatus(IPP_CALL* ippsCopy_32s)(const Ipp32s* pSrc, Ipp32s* pDst, int len);
extern IppStatus(IPP_CALL* ippsZero_32f)(Ipp32f* pDst, int len);
extern IppStatus(IPP_CALL* ippsSet_32f)(Ipp32f val, Ipp32f* pDst, int len);
extern IppStatus(IPP_CALL* ippsCopy_32f)(const Ipp32f* pSrc, Ipp32f* pDst, int len);
// pSrcDst[n] |= val.
extern IppStatus(IPP_CALL* ippsOrC_32u_I)(Ipp32u val, Ipp32u* pSrcDst, int len);

// Float vector arithmetic. *_I forms work in place.
extern IppStatus(IPP_CALL* ippsAddC_32f)(const Ipp32f* pSrc, Ipp32f val, Ipp32f* pDst, int len);
extern IppStatus(IPP_CALL* ippsAddC_32f_I)(Ipp32f val, Ipp32f* pSrcDst, int len);
// pSrcDst[n] = pSrcDst[n] - pSrc[n].
extern IppStatus(IPP_CALL* ippsSub_32f_I)(const Ipp32f* pSrc, Ipp32f* pSrcDst, int len);
// pDst[n] = val - pSrc[n].
extern IppStatus(IPP_CALL* ippsSubCRev_32f)(const Ipp32f* pSrc, Ipp32f val, Ipp32f* pDst, int len);
extern IppStatus(IPP_CALL* ippsSubCRev_32f_I)(Ipp32f val, Ipp32f* pSrcDst, int len);
extern IppStatus(IPP_CALL* ippsMul_32f)(const Ipp32f* pSrc1, const Ipp32f* pSrc2, Ipp32f* pDst,
                                       int len);
extern IppStatus(IPP_CALL* ippsMul_32f_I)(const Ipp32f* pSrc, Ipp32f* pSrcDst, int len);
extern IppStatus(IPP_CALL* ippsMulC_32f)(const Ipp32f* pSrc, Ipp32f val, Ipp32f* pDst, int len);
extern IppStatus(IPP_CALL* ippsMulC_32f_I)(Ipp32f val, Ipp32f* pSrcDst, int len);
extern IppStatus(IPP_CALL* ippsSqr_32f)(const Ipp32f* pSrc, Ipp32f* pDst, int len);
extern IppStatus(IPP_CALL* ippsSqr_32f_I)(Ipp32f* pSrcDst, int len);

// Vector maths with a guaranteed accuracy (A11: 11 correct bits, A21: 21);
// ours are correctly rounded or within one unit. A negative square root
// argument gives NaN and the warning ippStsDomain; an overflowing exponential
// gives +Inf and the warning ippStsOverflow.
extern IppStatus(IPP_CALL* ippsSqrt_32f_A11)(const Ipp32f* pSrc, Ipp32f* pDst, Ipp32s len);
extern IppStatus(IPP_CALL* ippsSqrt_32f_A21)(const Ipp32f* pSrc, Ipp32f* pDst, Ipp32s len);
extern IppStatus(IPP_CALL* ippsExp_32f_A11)(const Ipp32f* pSrc, Ipp32f* pDst, Ipp32s len);
extern IppStatus(IPP_CALL* ippsAtan_32f_A11)(const Ipp32f* pSrc, Ipp32f* pDst, Ipp32s len);

// Thresholds: GT replaces values above level by level, LT values below it.
extern IppStatus(IPP_CALL* ippsThreshold_GT_32f)(const Ipp32f* pSrc, Ipp32f* pDst, int len,
                                                Ipp32f level);
extern IppStatus(IPP_CALL* ippsThreshold_GT_32f_I)(Ipp32f* pSrcDst, int len, Ipp32f level);
extern IppStatus(IPP_CALL* ippsThreshold_GT_32s_I)(Ipp32s* pSrcDst, int len, Ipp32s level);
extern IppStatus(IPP_CALL* ippsThreshold_LT_32f_I)(Ipp32f* pSrcDst, int len, Ipp32f level);

// pDst[n] = offset + slope * n, computed in double.
extern IppStatus(IPP_CALL* ippsVectorSlope_32f)(Ipp32f* pDst, int len, Ipp64f offset,
                                               Ipp64f slope);
// pDst[n] = saturate(round(pSrc[n] * 2^-scaleFactor)) with the given rounding.
extern IppStatus(IPP_CALL* ippsConvert_32f32s_Sfs)(const Ipp32f* pSrc, Ipp32s* pDst, int len,
                                                  IppRoundMode rndMode, int scaleFactor);

// Image copies. Cn: n interleaved channels; AC4: four channels of which the
// fourth (alpha) is neither read nor written; C1C4: a one-channel source into
// one channel of a four-channel destination (pDst points at that channel).
extern IppStatus(IPP_CALL* ippiCopy_8u_C1C4R)(const Ipp8u* pSrc, int srcStep, Ipp8u* pDst,
                                             int dstStep, IppiSize roiSize);
extern IppStatus(IPP_CALL* ippiCopy_8u_C3AC4R)(const Ipp8u* pSrc, int srcStep, Ipp8u* pDst,
                                              int dstStep, IppiSize roiSize);
extern IppStatus(IPP_CALL* ippiCopy_8u_AC4C3R)(const Ipp8u* pSrc, int srcStep, Ipp8u* pDst,
                                              int dstStep, IppiSize roiSize);
extern IppStatus(IPP_CALL* ippiCopy_8u_C3R)(const Ipp8u* pSrc, int srcStep, Ipp8u* pDst,
                                           int dstStep, IppiSize roiSize);
extern IppStatus(IPP_CALL* ippiCopy_8u_C4R)(const Ipp8u* pSrc, int srcStep, Ipp8u* pDst,
                                           int dstStep, IppiSize roiSize);
extern IppStatus(IPP_CALL* ippiCopyManaged_8u_C1R)(const Ipp8u* pSrc, int srcStep, Ipp8u* pDst,
                                                  int dstStep, IppiSize roiSize, int flags);
// The source ROI is placed at (leftBorderWidth, topBorderHeight) of the
// destination ROI; the rest of the destination is the constant value or the
// nearest edge pixel of the source.
extern IppStatus(IPP_CALL* ippiCopyConstBorder_8u_C3R)(const Ipp8u* pSrc, int srcStep,
                                                      IppiSize srcRoiSize, Ipp8u* pDst,
                                                      int dstStep, IppiSize dstRoiSize,
                                                      int topBorderHeight, int leftBorderWidth,
                                                      const Ipp8u value[3]);
extern IppStatus(IPP_CALL* ippiCopyConstBorder_8u_C4R)(const Ipp8u* pSrc, int srcStep,
                                                      IppiSize srcRoiSize, Ipp8u* pDst,
                                                      int dstStep, IppiSize dstRoiSize,
                                                      int topBorderHeight, int leftBorderWidth,
                                                      const Ipp8u value[4]);
extern IppStatus(IPP_CALL* ippiCopyReplicateBorder_8u_C3R)(const Ipp8u* pSrc, int srcStep,
                                                          IppiSize srcRoiSize, Ipp8u* pDst,
                                                          int dstStep, IppiSize dstRoiSize,
                                                          int topBorderHeight,
                                                          int leftBorderWidth);
extern IppStatus(IPP_CALL* ippiCopyReplicateBorder_8u_C4R)(const Ipp8u* pSrc, int srcStep,
                                                          IppiSize srcRoiSize, Ipp8u* pDst,
                                                          int dstStep, IppiSize dstRoiSize,
                                                          int topBorderHeight,
                                                          int leftBorderWidth);
extern IppStatus(IPP_CALL* ippiSet_8u_C3R)(const Ipp8u value[3], Ipp8u* pDst, int dstStep,
                                          IppiSize roiSize);

// Image arithmetic with a constant per channel, in place, scaled.
extern IppStatus(IPP_CALL* ippiAddC_8u_C3IRSfs)(const Ipp8u value[3], Ipp8u* pSrcDst,
                                               int srcDstStep, IppiSize roiSize, int scaleFactor);
extern IppStatus(IPP_CALL* ippiAddC_8u_C4IRSfs)(const Ipp8u value[4], Ipp8u* pSrcDst,
                                               int srcDstStep, IppiSize roiSize, int scaleFactor);
extern IppStatus(IPP_CALL* ippiSubC_8u_C3IRSfs)(const Ipp8u value[3], Ipp8u* pSrcDst,
                                               int srcDstStep, IppiSize roiSize, int scaleFactor);
extern IppStatus(IPP_CALL* ippiSubC_8u_C4IRSfs)(const Ipp8u value[4], Ipp8u* pSrcDst,
                                               int srcDstStep, IppiSize roiSize, int scaleFactor);
extern IppStatus(IPP_CALL* ippiMulC_8u_C3IRSfs)(const Ipp8u value[3], Ipp8u* pSrcDst,
                                               int srcDstStep, IppiSize roiSize, int scaleFactor);

// Constant-alpha composition of two images; every channel (also the fourth
// of C4) is a colour channel. Over: A*a1 + B*a2*(1 - a1), alphas on a 255
// scale, rounded to nearest.
extern IppStatus(IPP_CALL* ippiAlphaCompC_8u_C3R)(const Ipp8u* pSrc1, int src1Step, Ipp8u alpha1,
                                                 const Ipp8u* pSrc2, int src2Step, Ipp8u alpha2,
                                                 Ipp8u* pDst, int dstStep, IppiSize roiSize,
                                                 IppiAlphaType alphaType);
extern IppStatus(IPP_CALL* ippiAlphaCompC_8u_C4R)(const Ipp8u* pSrc1, int src1Step, Ipp8u alpha1,
                                                 const Ipp8u* pSrc2, int src2Step, Ipp8u alpha2,
                                                 Ipp8u* pDst, int dstStep, IppiSize roiSize,
                                                 IppiAlphaType alphaType);
// Channels 0..2 become round(c * alpha / 255), alpha (channel 3) stays.
extern IppStatus(IPP_CALL* ippiAlphaPremul_8u_AC4IR)(Ipp8u* pSrcDst, int srcDstStep,
                                                    IppiSize roiSize);

// In-place box filter: each pixel becomes the rounded mean of the maskSize
// window whose anchor lies on it; the window reads pixels around the ROI,
// which must exist in the image.
extern IppStatus(IPP_CALL* ippiFilterBox_8u_C3IR)(Ipp8u* pSrcDst, int srcDstStep,
                                                 IppiSize dstRoiSize, IppiSize maskSize,
                                                 IppiPoint anchor);
extern IppStatus(IPP_CALL* ippiFilterBox_8u_C4IR)(Ipp8u* pSrcDst, int srcDstStep,
                                                 IppiSize dstRoiSize, IppiSize maskSize,
                                                 IppiPoint anchor);

// Resampling with square pixels: a source point (x, y) maps to
// (xFactor * x + xShift, yFactor * y + yShift) of the destination. Reads only
// the source ROI (edges repeat), writes only the destination pixels of
// dstRoi whose centre maps into the source ROI. interpolation is
// IPPI_INTER_NN, _LINEAR, _CUBIC (Catmull-Rom), _SUPER (the exact area
// average of each destination pixel, at any factor) or _LANCZOS (3 lobes);
// the bits from 16 up (edge and antialiasing hints) are ignored. pBuffer of
// the size that ippiResizeGetBufSize gives.
extern IppStatus(IPP_CALL* ippiResizeSqrPixel_8u_C1R)(const Ipp8u* pSrc, IppiSize srcSize,
                                                     int srcStep, IppiRect srcRoi, Ipp8u* pDst,
                                                     int dstStep, IppiRect dstRoi,
                                                     double xFactor, double yFactor,
                                                     double xShift, double yShift,
                                                     int interpolation, Ipp8u* pBuffer);
extern IppStatus(IPP_CALL* ippiResizeSqrPixel_8u_C3R)(const Ipp8u* pSrc, IppiSize srcSize,
                                                     int srcStep, IppiRect srcRoi, Ipp8u* pDst,
                                                     int dstStep, IppiRect dstRoi,
                                                     double xFactor, double yFactor,
                                                     double xShift, double yShift,
                                                     int interpolation, Ipp8u* pBuffer);
extern IppStatus(IPP_CALL* ippiResizeSqrPixel_8u_C4R)(const Ipp8u* pSrc, IppiSize srcSize,
                                                     int srcStep, IppiRect srcRoi, Ipp8u* pDst,
                                                     int dstStep, IppiRect dstRoi,
                                                     double xFactor, double yFactor,
                                                     double xShift, double yShift,
                                                     int interpolation, Ipp8u* pBuffer);
extern IppStatus(IPP_CALL* ippiResizeGetBufSize)(IppiRect srcRoi, IppiRect dstRoi, int nChannel,
                                                int interpolation, int* pBufferSize);

}  // namespace kp
