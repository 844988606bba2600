-- Batches of expiring items in one shop whose expiry date falls in a period, on SQL Server: the rows of
-- procedures/spShopExpiryWiseStock.sql. Dates arrive as yyyy-mm-dd or yyyymmdd; ids and switches as
-- numbers or texts.
CREATE OR ALTER FUNCTION hqreports.spShopExpiryWiseStock(
    @dtExpiryDate nvarchar(4000), @dtExpiryDateTo nvarchar(4000), @intItemId nvarchar(4000),
    @intshopid nvarchar(4000), @NegativeStockYesNo nvarchar(4000), @OpeningStockYesNO nvarchar(4000))
RETURNS TABLE
AS
RETURN
WITH batches AS (
    SELECT st.ShopID, st.ItemID, st.ShipmentID, si.ExpiryDate,
           CASE WHEN coalesce(TRY_CAST(@OpeningStockYesNO AS int), 0) = 1 THEN st.OpeningStock ELSE st.Stock END AS Stock,
           st.Cost
    FROM MOsShopStock st
    JOIN aShipmentItem si ON si.ShipmentID = st.ShipmentID AND si.ItemID = st.ItemID
    WHERE st.ShopID = TRY_CAST(@intshopid AS int) AND si.ExpiryDate IS NOT NULL
      AND si.ExpiryDate BETWEEN TRY_CAST(NULLIF(@dtExpiryDate, '') AS date) AND TRY_CAST(NULLIF(@dtExpiryDateTo, '') AS date)
      AND (coalesce(TRY_CAST(@intItemId AS int), 0) = 0 OR st.ItemID = TRY_CAST(@intItemId AS int))
)
SELECT s.ShopName AS LocationName, b.ItemID, i.ItemCode, i.ItemDescription, i.Brand, i.ItemCategoryID,
       c.CategoryNameDescription, b.ShipmentID, b.ExpiryDate, b.Stock, b.Stock * b.Cost AS Value,
       DATEDIFF(day, p.PackageDate, b.ExpiryDate) AS DaysToExpiry
FROM batches b
JOIN aShops s ON s.ShopID = b.ShopID
JOIN aItem i ON i.ItemID = b.ItemID
JOIN aItemCategory c ON c.ItemCategoryID = i.ItemCategoryID
LEFT JOIN aPackageSettings p ON p.CompanyID = s.CompanyID
WHERE (coalesce(TRY_CAST(@NegativeStockYesNo AS int), 0) = 1 AND b.Stock < 0)
   OR (coalesce(TRY_CAST(@NegativeStockYesNo AS int), 0) <> 1 AND b.Stock <> 0);
GO
