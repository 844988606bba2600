-- Batches of expiring items in one godown whose expiry date falls in a period, on SQL Server: the rows of
-- procedures/spGodownExpiryWiseStock.sql. Dates arrive as yyyy-mm-dd or yyyymmdd; ids and switches as
-- numbers or texts.
CREATE OR ALTER FUNCTION hqreports.spGodownExpiryWiseStock(
    @dtExpiryDate nvarchar(4000), @dtExpiryDateTo nvarchar(4000), @intGodownId nvarchar(4000),
    @intItemId nvarchar(4000), @NegativeStockYesNo nvarchar(4000), @OpeningStockYesNO nvarchar(4000),
    @strBrand nvarchar(4000), @strCategoryIds nvarchar(4000))
RETURNS TABLE
AS
RETURN
WITH batches AS (
    SELECT st.gsGodownID AS GodownID, st.gsItemID AS ItemID, st.gsShipmentID AS ShipmentID, si.ExpiryDate,
           CASE WHEN coalesce(TRY_CAST(@OpeningStockYesNO AS int), 0) = 1 THEN st.gsOpeningStock ELSE st.gsStock END
               AS Stock,
           st.gsCost AS Cost
    FROM MOiGodownStock st
    JOIN aShipmentItem si ON si.ShipmentID = st.gsShipmentID AND si.ItemID = st.gsItemID
    WHERE st.gsGodownID = TRY_CAST(@intGodownId AS int) AND si.ExpiryDate IS NOT NULL
      AND si.ExpiryDate BETWEEN TRY_CAST(NULLIF(@dtExpiryDate, '') AS date) AND TRY_CAST(NULLIF(@dtExpiryDateTo, '') AS date)
      AND (coalesce(TRY_CAST(@intItemId AS int), 0) = 0 OR st.gsItemID = TRY_CAST(@intItemId AS int))
)
SELECT g.GodownName AS LocationName, b.ItemID, i.ItemCode, i.ItemDescription, i.Brand, i.ItemCategoryID,
       c.CategoryNameDescription, b.ShipmentID, b.ExpiryDate, b.Stock, b.Stock * b.Cost AS Value,
       DATEDIFF(day, p.PackageDate, b.ExpiryDate) AS DaysToExpiry
FROM batches b
JOIN aGodown g ON g.GodownID = b.GodownID
JOIN aItem i ON i.ItemID = b.ItemID
JOIN aItemCategory c ON c.ItemCategoryID = i.ItemCategoryID
LEFT JOIN aPackageSettings p ON p.CompanyID = g.CompanyID
WHERE ((coalesce(TRY_CAST(@NegativeStockYesNo AS int), 0) = 1 AND b.Stock < 0)
       OR (coalesce(TRY_CAST(@NegativeStockYesNo AS int), 0) <> 1 AND b.Stock <> 0))
  AND (coalesce(@strBrand, '') = '' OR i.Brand = @strBrand)
  AND (coalesce(@strCategoryIds, '') = ''
       OR ',' + @strCategoryIds + ',' LIKE '%,' + CAST(i.ItemCategoryID AS varchar(12)) + ',%');
GO
