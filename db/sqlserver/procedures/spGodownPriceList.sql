-- Prices of the items a godown keeps (every godown when @intGodownId is 0), with the godown's stock, on SQL
-- Server: the rows of procedures/spGodownPriceList.sql.
CREATE OR ALTER FUNCTION hqreports.spGodownPriceList(
    @intGodownId nvarchar(4000), @ItemID nvarchar(4000), @strBrand nvarchar(4000),
    @strCategoryId nvarchar(4000))
RETURNS TABLE
AS
RETURN
SELECT g.GodownID, g.GodownName, i.ItemID, i.ItemCode, i.ItemDescription, i.Brand, i.Part_Code,
       i.ItemCategoryID, c.CategoryNameDescription, i.CostPrice,
       CASE WHEN d.SellingPrice > 0 THEN d.SellingPrice ELSE i.SellingPrice END AS SellingPrice,
       coalesce((SELECT sum(st.Stock) FROM MOiGodownBinStock st WHERE st.GodownID = d.GodownID AND st.ItemID = d.ItemID), 0)
           AS Stock
FROM aGodownDetail d
JOIN aGodown g ON g.GodownID = d.GodownID
JOIN aItem i ON i.ItemID = d.ItemID
JOIN aItemCategory c ON c.ItemCategoryID = i.ItemCategoryID
WHERE (coalesce(TRY_CAST(@intGodownId AS int), 0) = 0 OR d.GodownID = TRY_CAST(@intGodownId AS int))
  AND (coalesce(@strCategoryId, '') = ''
       OR ',' + replace(@strCategoryId, ' ', '') + ',' LIKE '%,' + CAST(i.ItemCategoryID AS varchar(12)) + ',%')
  AND (coalesce(TRY_CAST(@ItemID AS int), 0) = 0 OR i.ItemID = TRY_CAST(@ItemID AS int))
  AND (ltrim(rtrim(coalesce(@strBrand, ''))) = '' OR i.Brand = ltrim(rtrim(@strBrand)));
GO
